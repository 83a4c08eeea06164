#!/usr/bin/env python3
"""Generates every picture and sound the game loads into one folder, with manifest.txt listing
their resource paths. Usage: generate.py --out DIR [--jobs N]

The folder is built beside DIR and swapped in only when complete, so a failed run never leaves
a manifest that promises files which are not there."""

import argparse
import os
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hkassets import toolcheck  # noqa: E402


def picture_modules():
    # Imported only after the Pillow check, so a missing Pillow gets the clear message.
    from hkassets import (
        backs,
        fan_items,
        posters,
        table_pictures,
        tiles,
        town_pictures,
        venue_pictures,
    )

    return [tiles, backs, table_pictures, fan_items, posters, town_pictures, venue_pictures]


def run_pipeline(speak, shape):
    producer = subprocess.Popen(speak, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    consumer = subprocess.run(shape, stdin=producer.stdout, capture_output=True, check=False)
    producer.stdout.close()
    producer_err = producer.stderr.read()
    producer.wait()
    if producer.returncode != 0 or consumer.returncode != 0:
        raise RuntimeError(
            f"{' '.join(speak)} | {' '.join(shape)} failed: "
            f"{producer_err.decode(errors='replace')}{consumer.stderr.decode(errors='replace')}"
        )


def run_command(command):
    done = subprocess.run(command, capture_output=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed: {done.stderr.decode(errors='replace')}")


def file_for(root, resource, extension):
    path = os.path.join(root, resource + extension)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def start_sounds(pool, root):
    from hkassets import effects, voices

    jobs = []
    for resource, folder, text in voices.clips():
        speak, shape = voices.clip_commands(folder, text, file_for(root, resource, ".wav"))
        jobs.append((resource, pool.submit(run_pipeline, speak, shape)))
    for resource, command in effects.EFFECTS.items():
        jobs.append((resource, pool.submit(run_command, command(file_for(root, resource, ".wav")))))
    return jobs


def draw_pictures(fonts, root):
    resources = []
    for module in picture_modules():
        for resource, canvas in module.pictures(fonts):
            canvas.save(file_for(root, resource, ".png"))
            resources.append(resource)
        # A picture needed under a second name is copied, not drawn again.
        for resource, original in getattr(module, "copies", list)():
            shutil.copyfile(os.path.join(root, original + ".png"), file_for(root, resource, ".png"))
            resources.append(resource)
    return resources


def generate(out, jobs):
    fonts = toolcheck.check_all()
    staging = out.rstrip("/") + ".partial"
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)

    started = time.monotonic()
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        # The sounds run as outside programs on the other cores while the pictures are drawn.
        sound_jobs = start_sounds(pool, staging)
        resources = draw_pictures(fonts, staging)
        pictures_done = time.monotonic()
        for resource, job in sound_jobs:
            job.result()
            resources.append(resource)
    if len(set(resources)) != len(resources):
        raise RuntimeError("two generators wrote the same resource path")

    with open(os.path.join(staging, "manifest.txt"), "w", encoding="utf-8") as manifest:
        manifest.writelines(f"{r}\n" for r in sorted(resources))
    shutil.rmtree(out, ignore_errors=True)
    os.replace(staging, out)
    finished = time.monotonic()
    print(
        f"hk_assets: {len(resources)} pictures and sounds in {out} "
        f"(pictures {pictures_done - started:.1f} s, all {finished - started:.1f} s)"
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder to fill (replaced as a whole)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="sound jobs at once")
    args = parser.parse_args()
    try:
        generate(os.path.abspath(args.out), max(1, args.jobs))
    except toolcheck.MissingTool as missing:
        print(f"hk_assets: cannot generate the pictures and sounds: {missing}", file=sys.stderr)
        return 1
    except RuntimeError as failure:
        print(f"hk_assets: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
