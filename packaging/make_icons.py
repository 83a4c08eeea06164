#!/usr/bin/env python3
"""Draws the game's icon (the red dragon tile 中 on a felt-green square) at the usual sizes into
OUT/hicolor/NxN/apps/ID.png, with the same fonts and tile drawing as the game's pictures.
Usage: make_icons.py --out DIR --id APP_ID --generators DIR"""

import argparse
import os
import sys

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--id", required=True)
    parser.add_argument("--generators", required=True)
    args = parser.parse_args()
    sys.path.insert(0, args.generators)
    from hkassets import toolcheck

    try:
        toolcheck.require_pillow()
        fonts = toolcheck.find_fonts()
    except toolcheck.MissingTool as missing:
        sys.exit(f"make_icons: {missing}")
    from hkassets import tiles
    from hkassets.canvas import Canvas

    tile = tiles.dragon_tile(fonts, 0)
    side = 256
    icon = Canvas(side, side)
    icon.rounded_rect((8, 8, side - 8, side - 8), 44, fill=(22, 104, 58))
    icon.rounded_rect((20, 20, side - 20, side - 20), 34, outline=(226, 170, 40), width=5)
    # The tile slightly turned, filling most of the square.
    icon.paste(tile.scaled(1.12), side / 2, side / 2, degrees=-8)
    picture = icon.picture()
    for size in SIZES:
        folder = os.path.join(args.out, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        picture.resize((size, size), resample=3).save(os.path.join(folder, f"{args.id}.png"))


if __name__ == "__main__":
    main()
