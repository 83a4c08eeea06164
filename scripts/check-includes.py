#!/usr/bin/env python3
"""Fails when a C++ file includes a folder that its own folder may not include.

Usage: check-includes.py [ROOT]   (default: the tree this script stands in)

Each folder of the tree may include only itself and the folders below it, as LAYERS lists.
Project headers are named from src/ ("table/allcsrd.hpp"); a header without a folder is one
beside the including file, and a test may include the shared test headers under tests/. Paths
that climb with "../" are refused, and only the desktop front end may include the graphics,
window, font and sound libraries.
"""

import re
import sys
from pathlib import Path

CORE = ["platform", "table/rules", "progress", "camera", "table", "town", "venues", "records"]

# Who may include whom. A folder not listed here is refused outright, so that a new folder
# has to be given its place before it can be used.
LAYERS = {
    "platform": [],
    "table/rules": ["platform"],  # the seat record holds positions (platform/vec3.hpp)
    "progress": ["platform"],
    "camera": ["platform"],
    "table": ["table/rules", "camera", "progress", "platform"],
    "town": ["progress", "platform"],
    "venues": ["town", "camera", "progress", "platform"],
    "records": ["table", "table/rules", "progress", "platform"],
    "notation": ["table/rules"],
    "sim": ["table", "table/rules", "progress", "platform"],
    "app": CORE,
    "tools": ["sim", "notation"] + CORE,
    "bench": ["sim", "notation"] + CORE,
    "fuzz": ["sim", "notation"] + CORE,  # and the hkmj tool's own headers
}

# Test folders check as the folder they test.
TESTED = {
    "tests/platform": "platform", "tests/rules": "table/rules", "tests/progress": "progress",
    "tests/table": "table", "tests/town": "town", "tests/venues": "venues",
    "tests/notation": "notation", "tests/sim": "sim", "tests/tools": "tools", "tests/app": "app",
    "tests/records": "records",
}
# What the tests of a folder may reach besides that folder's own layers.
TEST_EXTRA = {
    "table/rules": ["notation"],
    "table": ["notation"],
    "town": ["camera"],  # the town's scene is played with its camera fitted
    "venues": ["table"],  # the game room's tables lead into the table's scene
    "records": ["sim", "town", "venues"],  # hands recorded as the sim plays; the start menu
}

# System headers only the desktop front end may use.
GRAPHICS = re.compile(r"^(SDL2?/|SDL|GL/|GLES|ft2build\.h|freetype/|fontconfig/|png\.h)")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def folder_of(path: Path, root: Path) -> str:
    rel = path.relative_to(root).as_posix()
    if rel.startswith("src/table/rules/"):
        return "table/rules"
    if rel.startswith("src/"):
        return rel.split("/")[1]
    for tests, tested in TESTED.items():
        if rel.startswith(tests + "/"):
            return "test:" + tested
    return rel.split("/")[0]


def layer_of(header: str, root: Path):
    """The folder a project header lives in, or None when src/ has no such file."""
    if not (root / "src" / header).is_file():
        return None
    if header.startswith("table/rules/"):
        return "table/rules"
    return header.split("/")[0]


def check_file(path: Path, root: Path):
    where = folder_of(path, root)
    tested = where[len("test:"):] if where.startswith("test:") else None
    own = tested or where
    if own not in LAYERS:
        return [f"{path.relative_to(root)}: folder '{own}' has no place in the layers"]
    allowed = {own, *LAYERS[own], *TEST_EXTRA.get(tested, [])} if tested else {own, *LAYERS[own]}
    problems = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        kind, header = m.groups()
        at = f"{path.relative_to(root)}:{number}"
        if kind == "<":
            if own != "app" and GRAPHICS.match(header):
                problems.append(f"{at}: <{header}>: only src/app uses the graphics libraries")
            continue
        if "../" in header or header.startswith("./"):
            problems.append(f'{at}: "{header}": name project headers from src/, not by a '
                            "relative path")
            continue
        if (path.parent / header).is_file() and "/" not in header:
            continue  # beside the including file
        if tested and (root / "tests" / header).is_file():
            continue  # a shared test header
        if own == "bench" and (root / "tests" / header).is_file():
            continue  # the tests' plain searches, timed as the reference
        if own == "fuzz" and "/" not in header and (root / "tools" / header).is_file():
            continue  # the tool's parts under fuzzing
        layer = layer_of(header, root)
        if layer is None:
            problems.append(f'{at}: "{header}" is no header of src/')
        elif layer not in allowed:
            problems.append(f'{at}: "{header}": {own} may not include {layer} '
                            f"(it may include {', '.join(sorted(allowed - {own})) or 'nothing else'})")
    return problems


def main() -> int:
    root = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    files = sorted(p for d in ("src", "tools", "tests", "bench", "fuzz") if (root / d).is_dir()
                   for p in (root / d).rglob("*") if p.suffix in (".cpp", ".hpp"))
    problems = [problem for f in files for problem in check_file(f, root)]
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check-includes: {len(problems)} include(s) break the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
