#!/usr/bin/env python3
"""The game as a user gets it: installed under a prefix, and packed as a Debian package.

Usage: check_install.py --build DIR --work DIR --id APP_ID --xvfb XVFB_RUN [--runs N]
Exit 0 passed, 1 failed. With --runs N the installed game is started N times and the median time
to its first frame is printed (the figure for the release notes).

Installs the build into a temporary prefix, checks that every file a desktop expects is there
and valid (desktop-file-validate, appstreamcli validate), plays a short scripted session of the
installed game from a folder outside the build, with nothing pointing at the build tree, runs
the installed hkmj, then packs the .deb with cpack, reads its declared dependencies and plays
the same session from the package's unpacked files. Prints the time to the first frame and the
package's size and dependencies.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
# What the package must declare at least: its libraries, its font and Mesa's drivers.
NEEDED = ("libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsqlite3-0",
          "libfreetype6", "libfontconfig1", "libpng16-16", "fonts-noto-cjk", "libgl1-mesa-dri")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=300, **kw)


def check_tree(prefix, app_id):
    for path in ("bin/hkmahjong", "bin/hkmj", "share/hkmahjong/media/manifest.txt",
                 "share/hkmahjong/scenes/0.json", "share/hkmahjong/scenes/1.json",
                 "share/hkmahjong/data/allsharp.json", f"share/applications/{app_id}.desktop",
                 f"share/metainfo/{app_id}.metainfo.xml", "share/man/man6/hkmahjong.6",
                 "share/man/man6/hkmj.6"):
        check((prefix / path).is_file(), f"not installed: {path}")
    for size in ICON_SIZES:
        icon = prefix / f"share/icons/hicolor/{size}x{size}/apps/{app_id}.png"
        check(icon.is_file(), f"no {size}x{size} icon")
        check(icon.read_bytes()[16:24] == size.to_bytes(4, "big") * 2, f"{icon} is not {size}px")
    # Every picture and sound the manifest names is there.
    media = prefix / "share/hkmahjong/media"
    for name in (media / "manifest.txt").read_text().split():
        check((media / (name + ".png")).exists() or (media / (name + ".wav")).exists(),
              f"installed manifest names {name}, which is not installed")
    out = run(["desktop-file-validate", str(prefix / f"share/applications/{app_id}.desktop")])
    check(out.returncode == 0 and not out.stdout.strip(), f"desktop-file-validate: {out.stdout}")
    out = run(["appstreamcli", "validate", "--no-net", "--explain",
               str(prefix / f"share/metainfo/{app_id}.metainfo.xml")])
    check(out.returncode == 0, f"appstreamcli validate: {out.stdout}{out.stderr}")
    for page in ("hkmahjong.6", "hkmj.6"):
        out = run(["groff", "-man", "-Tutf8", "-ww", "-z", str(prefix / "share/man/man6" / page)])
        check(out.returncode == 0 and not out.stderr.strip(), f"man page {page}: {out.stderr}")


def clean_env(work):
    """An environment with nothing of the build: no asset or scene folders named anywhere, the
    user's folders in the work folder."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("HKMJ")}
    env.update(SDL_AUDIODRIVER="dummy", HOME=str(work / "home"), XDG_CONFIG_HOME=str(work / "config"),
               XDG_DATA_HOME=str(work / "data"), XDG_STATE_HOME=str(work / "state"))
    return env


def play(root, bin_dir, work, xvfb, name):
    """The start menu, the first table, a dealt hand, back to the menu: from the installed
    program, run in a folder of its own."""
    folder = work / f"{name}-session"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    script = folder / "script.txt"
    script.write_text("\n".join([
        "wait 0.3", "state menu.json", "clickon Canvas/Start", "until scene 1 20", "speed 8",
        "until shown Canvas/Start 20", "clickon Canvas/Start",
        "until shown Canvas/Owner | shown Canvas/Pan1/Pass 30", "state table.json", "quit"]) + "\n")
    out = run([xvfb, "-a", "-s", "-screen 0 1280x720x24", str(bin_dir / "hkmahjong"), "--script",
               str(script), "--verbose", "--seed", "5"], cwd=folder, env=clean_env(folder))
    check(out.returncode == 0, f"{name}: exit {out.returncode}\n{out.stdout[-1500:]}\n{out.stderr[-1500:]}")
    menu = json.loads((folder / "menu.json").read_text())
    table = json.loads((folder / "table.json").read_text())
    check(menu["scene"] == "0" and table["scene"] == "1", f"{name}: {menu['scene']} {table['scene']}")
    for key in ("assets", "scenes"):
        check(menu["data"][key].startswith(str(root)), f"{name}: {key} from {menu['data'][key]}")
    first = re.search(r"^hkmahjong: first frame drawn (\d+) ms after start$", out.stdout, re.M)
    check(first, f"{name}: no first frame reported")
    out = run([str(bin_dir / "hkmj"), "sim", "--mode", "4", "--hands", "2", "--seed", "3"],
              cwd=folder, env=clean_env(folder))
    check(out.returncode == 0, f"{name}: hkmj sim: {out.returncode} {out.stderr}")
    return int(first[1])


def main():
    parser = argparse.ArgumentParser()
    for flag in ("--build", "--work", "--id", "--xvfb"):
        parser.add_argument(flag, required=True)
    parser.add_argument("--runs", type=int, default=1,
                        help="sessions from the prefix; the median time to the first frame")
    args = parser.parse_args()
    build, work = Path(args.build).resolve(), Path(args.work).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    try:
        for tool in ("desktop-file-validate", "appstreamcli", "groff", "dpkg-deb", "cpack"):
            check(shutil.which(tool), f"{tool} is missing (scripts/deps.sh test installs it)")
        prefix = work / "prefix"
        out = run(["cmake", "--install", str(build), "--prefix", str(prefix)])
        check(out.returncode == 0, f"cmake --install: {out.stdout}{out.stderr}")
        check_tree(prefix, args.id)
        times = sorted(play(prefix, prefix / "bin", work, args.xvfb, "prefix")
                       for _ in range(max(1, args.runs)))
        print(f"installed prefix: first frame {times[len(times) // 2]} ms after start "
              f"(median of {len(times)}: {times})")

        out = run(["cpack", "-G", "DEB", "-B", str(work / "deb")], cwd=build)
        check(out.returncode == 0, f"cpack: {out.stdout[-2000:]}{out.stderr[-2000:]}")
        debs = list((work / "deb").glob("*.deb"))
        check(len(debs) == 1, f"cpack made {debs}")
        deb = debs[0]
        fields = run(["dpkg-deb", "-f", str(deb), "Package", "Version", "Depends", "Section"]).stdout
        depends = re.search(r"^Depends: (.*)$", fields, re.M)
        check(depends, f"no Depends in {fields}")
        names = {re.split(r"[ (]", d.strip())[0] for d in depends[1].split(",")}
        for needed in NEEDED:
            check(needed in names, f"the package does not depend on {needed}: {depends[1]}")
        print(f"package {deb.name}: {deb.stat().st_size} bytes\nDepends: {depends[1]}")
        # On Debian, every dependency is a package the archive has.
        policy = run(["apt-cache", "policy"] + sorted(names))
        if policy.returncode == 0 and "Candidate:" in policy.stdout:
            missing = re.findall(r"^(\S+):\n\s+Installed: .*\n\s+Candidate: \(none\)", policy.stdout, re.M)
            check(not missing, f"dependencies the archive lacks: {missing}")
        # And apt takes it: every dependency resolves (a simulation, nothing is installed).
        if shutil.which("apt-get"):
            out = run(["apt-get", "install", "--simulate", "-q", str(deb)])
            check(out.returncode == 0 and "Inst hkmahjong" in out.stdout,
                  f"apt-get would not install the package: {out.stdout[-1500:]}{out.stderr}")
        listing = run(["dpkg-deb", "-c", str(deb)]).stdout
        for path in ("./usr/bin/hkmahjong", "./usr/share/hkmahjong/scenes/0.json",
                     f"./usr/share/applications/{args.id}.desktop"):
            check(path in listing, f"the package lacks {path}")
        root = work / "unpacked"
        out = run(["dpkg-deb", "-x", str(deb), str(root)])
        check(out.returncode == 0, f"dpkg-deb -x: {out.stderr}")
        ms = play(root, root / "usr/bin", work, args.xvfb, "package")
        print(f"unpacked package: first frame {ms} ms after start")
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
