"""Finds the outside tools and fonts the generator needs, failing with a message that says what
to install rather than a traceback from deep inside a drawing call."""

import importlib.util
import shutil
import subprocess
import sys
from dataclasses import dataclass


class MissingTool(Exception):
    pass


@dataclass(frozen=True)
class Face:
    """One face of a font collection: the file and the index of the face inside it."""

    path: str
    index: int


@dataclass(frozen=True)
class Fonts:
    serif: Face  # brush-like strokes for tile characters and titles
    sans: Face  # plain body text


def require_pillow():
    if importlib.util.find_spec("PIL") is None:
        raise MissingTool(
            f"Pillow is missing for {sys.executable}: install the Debian package python3-pil "
            "(apt-get install python3-pil)"
        )


def require_program(name, package):
    if shutil.which(name) is None:
        raise MissingTool(f"the program '{name}' is missing: apt-get install {package}")


def require_cantonese_voice():
    out = subprocess.run(
        ["espeak-ng", "--voices=yue"], capture_output=True, text=True, check=False
    ).stdout
    if " yue " not in out:
        raise MissingTool("espeak-ng has no Cantonese voice 'yue': apt-get install espeak-ng-data")


def _match_traditional_face(pattern):
    """The Traditional Chinese face of a CJK collection. fc-match quietly substitutes another
    font when the asked one is missing, so the answer's family is checked, and the JP face of
    the same .ttc (which draws some characters differently) is never taken."""
    out = subprocess.run(
        ["fc-match", "-f", "%{family}\t%{file}\t%{index}", pattern],
        capture_output=True,
        text=True,
        check=False,
    ).stdout
    parts = out.split("\t")
    if len(parts) != 3:
        return None
    families, path, index = parts
    if not any(f.strip().endswith("CJK TC") for f in families.split(",")):
        return None
    return Face(path, int(index))


def find_fonts():
    require_program("fc-match", "fontconfig")
    sans = _match_traditional_face("Noto Sans CJK TC:style=Bold")
    if sans is None:
        raise MissingTool(
            "the font 'Noto Sans CJK TC' was not found through fontconfig: "
            "apt-get install fonts-noto-cjk"
        )
    serif = _match_traditional_face("Noto Serif CJK TC:style=Bold") or sans
    return Fonts(serif=serif, sans=sans)


def check_all():
    """Every outside dependency, checked before any file is written."""
    require_pillow()
    require_program("espeak-ng", "espeak-ng")
    require_program("sox", "sox")
    require_cantonese_voice()
    return find_fonts()
