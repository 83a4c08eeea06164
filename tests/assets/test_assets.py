#!/usr/bin/env python3
"""Checks of the generated pictures and sounds.

Usage: test_assets.py [Contents|Regeneration]; the folder to check comes from the environment
variable HKMJ_GENERATED_ASSET_DIR, the generator script from HKMJ_ASSET_GENERATOR."""

import array
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave

from PIL import Image

ASSETS = os.environ.get("HKMJ_GENERATED_ASSET_DIR", "")
GENERATOR = os.environ.get("HKMJ_ASSET_GENERATOR", "")

# Every resource path the game's code loads by name.
REQUIRED = (
    [f"Pic/UI/{n}" for n in range(0, 35)]
    + [f"Pic/Tiles/{tile_id}" for tile_id in range(144)]
    + [f"Pic/UI/h{n}" for n in range(1, 35)]
    + [f"Pic/UI/z{n}" for n in range(1, 39)]
    + [f"Pic/UI/zz{n}" for n in range(1, 20)]
    + ["Pic/hk1", "Pic/hk2", "Pic/gd1", "Pic/gd2", "Pic/table5"]
    + ["Pic/Materials/back", "Pic/Materials/greenside", "Pic/Materials/yellowside"]
    + [f"Sound/{folder}/{n}" for folder in range(4) for n in range(1, 48)]
    + ["Sound/cash", "Sound/corr", "Sound/err"]
)

# Face indexes of the tiles that read the same upside down, and suit tiles that do not.
MIRROR_FACES = [1, 4, 5, 8, 11, 13, 14, 15, 17, 18, 34]
LOPSIDED_FACES = [2, 3, 6, 7, 9, 10, 12, 16]
# The all-green tiles (2, 3, 4, 6 and 8 of bamboo, the green dragon), and bamboo tiles with red.
GREEN_FACES = [11, 12, 13, 15, 17, 33]
RED_BAMBOO_FACES = [10, 14, 16, 18]


def manifest():
    with open(os.path.join(ASSETS, "manifest.txt"), encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip()]


def picture(resource):
    return Image.open(os.path.join(ASSETS, resource + ".png")).convert("RGBA")


def clip(resource):
    with wave.open(os.path.join(ASSETS, resource + ".wav")) as w:
        return w.getparams(), w.readframes(w.getnframes())


def upside_down_mismatch(image):
    """The share of drawn (non-ivory) pixels that differ clearly from the picture turned 180°."""
    rgb = image.convert("RGB")
    here, turned = list(rgb.getdata()), list(rgb.rotate(180).getdata())

    def drawn(p):
        return not (p[0] > 220 and p[1] > 210 and p[2] > 170)

    pairs = [(p, q) for p, q in zip(here, turned) if drawn(p) or drawn(q)]
    return sum(1 for p, q in pairs if max(abs(a - b) for a, b in zip(p, q)) > 80) / len(pairs)


def red_pixels(image):
    return sum(1 for r, g, b, a in image.getdata() if a > 200 and r > 150 and g < 90 and b < 90)


class Contents(unittest.TestCase):
    def test_manifest_lists_exactly_the_files_present(self):
        listed = manifest()
        self.assertEqual(len(listed), len(set(listed)), "a resource is listed twice")
        for resource in listed:
            files = [
                e for e in (".png", ".wav") if os.path.exists(os.path.join(ASSETS, resource + e))
            ]
            self.assertEqual(
                len(files), 1, f"{resource}: expected one picture or sound, found {files}"
            )
        present = set()
        for folder, _, names in os.walk(ASSETS):
            for name in names:
                relative = os.path.relpath(os.path.join(folder, name), ASSETS)
                # The list itself, and the build's pack of the pictures (app/picture_pack.hpp).
                if relative not in ("manifest.txt", "pictures.pack"):
                    present.add(os.path.splitext(relative)[0])
        self.assertEqual(present, set(listed))

    def test_every_resource_the_game_loads_is_generated(self):
        missing = sorted(set(REQUIRED) - set(manifest()))
        self.assertEqual(missing, [])

    def test_tile_faces_are_rounded_tiles_and_all_different(self):
        faces = [f"Pic/UI/{n}" for n in range(0, 35)] + [f"Pic/Tiles/{t}" for t in range(136, 144)]
        seen = {}
        for resource in faces:
            image = picture(resource)
            self.assertEqual(image.size, (128, 170), resource)
            self.assertEqual(image.getpixel((0, 0))[3], 0, f"{resource}: corner not rounded off")
            self.assertEqual(image.getpixel((64, 85))[3], 255, f"{resource}: hole in the face")
            digest = hashlib.sha256(image.tobytes()).hexdigest()
            self.assertNotIn(
                digest, seen, f"{seen.get(digest)} and {resource} are the same picture"
            )
            seen[digest] = resource

    def test_each_piece_shows_the_face_of_its_tile_id(self):
        for tile_id in (0, 3, 4, 35, 36, 71, 72, 107, 108, 123, 124, 135):
            with self.subTest(tile_id=tile_id):
                self.assertEqual(
                    picture(f"Pic/Tiles/{tile_id}").tobytes(),
                    picture(f"Pic/UI/{tile_id // 4 + 1}").tobytes(),
                )

    def test_mirror_tiles_read_the_same_upside_down(self):
        for face in MIRROR_FACES:
            with self.subTest(face=face):
                self.assertLess(upside_down_mismatch(picture(f"Pic/UI/{face}")), 0.12)
        for face in LOPSIDED_FACES:
            with self.subTest(face=face):
                self.assertGreater(upside_down_mismatch(picture(f"Pic/UI/{face}")), 0.25)

    def test_green_tiles_carry_no_red(self):
        for face in GREEN_FACES:
            with self.subTest(face=face):
                self.assertEqual(red_pixels(picture(f"Pic/UI/{face}")), 0)
        for face in RED_BAMBOO_FACES:
            with self.subTest(face=face):
                self.assertGreater(red_pixels(picture(f"Pic/UI/{face}")), 100)

    def test_the_three_backs_differ_at_a_glance(self):
        names = ["back", "greenside", "yellowside"]
        means = {}
        for name in names:
            rgb = picture(f"Pic/Materials/{name}").convert("RGB").resize((1, 1), Image.BOX)
            means[name] = rgb.getpixel((0, 0))
        for i, a in enumerate(names):
            for b in names[i + 1 :]:
                distance = sum((x - y) ** 2 for x, y in zip(means[a], means[b])) ** 0.5
                self.assertGreater(distance, 80, f"{a} {means[a]} and {b} {means[b]} look alike")

    def test_scoring_item_pictures_are_all_different(self):
        items = [
            f"Pic/UI/{t}{n}"
            for t, count in (("h", 34), ("z", 38), ("zz", 19))
            for n in range(1, count + 1)
        ]
        digests = [hashlib.sha256(picture(r).tobytes()).hexdigest() for r in items]
        self.assertEqual(len(set(digests)), len(items))

    def test_clips_are_audible_22050_hz_mono(self):
        for resource in (r for r in manifest() if r.startswith("Sound/")):
            with self.subTest(clip=resource):
                params, frames = clip(resource)
                self.assertEqual(
                    (params.nchannels, params.sampwidth, params.framerate), (1, 2, 22050)
                )
                self.assertTrue(0.1 < params.nframes / 22050 < 3.0, params.nframes / 22050)
                samples = array.array("h", frames)
                self.assertGreater(max(abs(s) for s in samples), 0.3 * 32767)

    def test_each_seat_has_its_own_voice_and_each_call_its_own_clip(self):
        for number in range(1, 48):
            voices = [clip(f"Sound/{folder}/{number}")[1] for folder in range(4)]
            self.assertEqual(len(set(voices)), 4, f"clip {number} sounds the same in two folders")
        for folder in range(4):
            calls = [clip(f"Sound/{folder}/{number}")[1] for number in range(1, 48)]
            self.assertEqual(len(set(calls)), 47, f"two calls of folder {folder} are the same clip")


class Regeneration(unittest.TestCase):
    def test_a_second_run_writes_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as scratch:
            again = os.path.join(scratch, "assets")
            subprocess.run(
                [sys.executable, "-B", GENERATOR, "--out", again], check=True, capture_output=True
            )
            for resource in manifest():
                for extension in (".png", ".wav"):
                    first = os.path.join(ASSETS, resource + extension)
                    if os.path.exists(first):
                        with open(first, "rb") as a, open(
                            os.path.join(again, resource + extension), "rb"
                        ) as b:
                            self.assertEqual(a.read(), b.read(), f"{resource} differs between runs")
            with open(os.path.join(again, "manifest.txt"), encoding="utf-8") as f:
                self.assertEqual([line.rstrip("\n") for line in f], manifest())

    def test_a_missing_program_is_named_and_nothing_is_written(self):
        with tempfile.TemporaryDirectory() as scratch:
            tools = os.path.join(scratch, "bin")
            os.makedirs(tools)
            for program in ("fc-match", "sox"):  # everything but espeak-ng
                os.symlink(shutil.which(program), os.path.join(tools, program))
            out = os.path.join(scratch, "assets")
            run = subprocess.run(
                [sys.executable, "-B", GENERATOR, "--out", out],
                env={**os.environ, "PATH": tools},
                capture_output=True,
                text=True,
            )
            self.assertNotEqual(run.returncode, 0)
            self.assertIn("espeak-ng", run.stderr)
            self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    if not ASSETS or not GENERATOR:
        sys.exit("set HKMJ_GENERATED_ASSET_DIR and HKMJ_ASSET_GENERATOR")
    unittest.main()
