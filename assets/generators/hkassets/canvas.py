"""A picture drawn at four times its size and scaled down when saved, so that circles, sticks and
glyph edges come out smooth. All coordinates are given in pixels of the final picture."""

from functools import lru_cache

from PIL import Image, ImageDraw, ImageFont

SUPERSAMPLE = 4


@lru_cache(maxsize=None)
def _font(path, index, size):
    return ImageFont.truetype(path, size, index=index)


def font(face, size):
    """A font of a face at a size given in final pixels."""
    return _font(face.path, face.index, max(1, round(size * SUPERSAMPLE)))


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.image = Image.new("RGBA", (width * SUPERSAMPLE, height * SUPERSAMPLE), background)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _px(values):
        return [v * SUPERSAMPLE for v in values]

    def _points(self, points):
        return [(x * SUPERSAMPLE, y * SUPERSAMPLE) for x, y in points]

    # Shapes ---------------------------------------------------------------------------------

    def rounded_rect(self, box, radius, fill=None, outline=None, width=0):
        self.draw.rounded_rectangle(
            self._px(box),
            radius * SUPERSAMPLE,
            fill=fill,
            outline=outline,
            width=round(width * SUPERSAMPLE),
        )

    def rect(self, box, fill=None, outline=None, width=0):
        self.draw.rectangle(
            self._px(box), fill=fill, outline=outline, width=round(width * SUPERSAMPLE)
        )

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=0):
        self.draw.ellipse(
            self._px((cx - rx, cy - ry, cx + rx, cy + ry)),
            fill=fill,
            outline=outline,
            width=round(width * SUPERSAMPLE),
        )

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def polygon(self, points, fill=None, outline=None, width=0):
        self.draw.polygon(
            self._points(points), fill=fill, outline=outline, width=round(width * SUPERSAMPLE)
        )

    def line(self, points, fill, width):
        self.draw.line(
            self._points(points), fill=fill, width=round(width * SUPERSAMPLE), joint="curve"
        )
        # Round caps, which ImageDraw does not draw by itself.
        r = width / 2
        for x, y in (points[0], points[-1]):
            self.circle(x, y, r, fill=fill)

    def arc(self, cx, cy, r, start, end, fill, width):
        self.draw.arc(
            self._px((cx - r, cy - r, cx + r, cy + r)),
            start,
            end,
            fill=fill,
            width=round(width * SUPERSAMPLE),
        )

    def gradient_rounded_rect(self, box, radius, top, bottom):
        """A rounded rectangle filled with a vertical gradient from top to bottom colour."""
        x0, y0, x1, y1 = [round(v) for v in self._px(box)]
        w, h = x1 - x0, y1 - y0
        column = Image.new("RGBA", (1, h))
        for y in range(h):
            column.putpixel(
                (0, y), mix(top, bottom, y / max(1, h - 1)) + ((255,) if len(top) == 3 else ())
            )
        fill = column.resize((w, h))
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, h - 1), radius * SUPERSAMPLE, fill=255)
        self.image.paste(fill, (x0, y0), mask)

    # Text -----------------------------------------------------------------------------------

    def text_size(self, text, face, size):
        left, top, right, bottom = font(face, size).getbbox(text)
        return (right - left) / SUPERSAMPLE, (bottom - top) / SUPERSAMPLE

    def text(self, text, cx, cy, face, size, fill, stroke=0, stroke_fill=None):
        """Text whose inked area is centred on (cx, cy)."""
        f = font(face, size)
        left, top, right, bottom = f.getbbox(text, stroke_width=round(stroke * SUPERSAMPLE))
        x = cx * SUPERSAMPLE - (left + right) / 2
        y = cy * SUPERSAMPLE - (top + bottom) / 2
        self.draw.text(
            (x, y),
            text,
            font=f,
            fill=fill,
            stroke_width=round(stroke * SUPERSAMPLE),
            stroke_fill=stroke_fill,
        )

    def fitted_size(self, text, face, width, height, largest):
        """The largest size, up to `largest`, at which the text's ink fits width x height."""
        size = largest
        while size > 4:
            w, h = self.text_size(text, face, size)
            if w <= width and h <= height:
                return size
            size *= 0.93
        return size

    def text_fit(self, text, box, face, fill, largest=200, stroke=0, stroke_fill=None):
        x0, y0, x1, y1 = box
        size = self.fitted_size(text, face, x1 - x0 - 2 * stroke, y1 - y0 - 2 * stroke, largest)
        self.text(text, (x0 + x1) / 2, (y0 + y1) / 2, face, size, fill, stroke, stroke_fill)

    def text_at(self, text, x, y, face, size, fill):
        """Text whose top-left corner (of the line box) is at (x, y)."""
        self.draw.text(
            (x * SUPERSAMPLE, y * SUPERSAMPLE), text, font=font(face, size), fill=fill, anchor="la"
        )

    def text_width(self, text, face, size):
        return font(face, size).getlength(text) / SUPERSAMPLE

    # Output ---------------------------------------------------------------------------------

    def paste(self, sprite, cx, cy, degrees=0):
        """Lays another canvas's picture, at full detail, centred on (cx, cy) and turned
        clockwise by `degrees`."""
        image = sprite.image.rotate(-degrees, resample=Image.BICUBIC, expand=True)
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        layer.paste(
            image,
            (round(cx * SUPERSAMPLE - image.width / 2), round(cy * SUPERSAMPLE - image.height / 2)),
        )
        self.image.alpha_composite(layer)

    def scaled(self, factor):
        """A copy at `factor` times the size, to lay onto another picture."""
        copy = Canvas(round(self.width * factor), round(self.height * factor))
        copy.image = self.image.resize(copy.image.size, Image.LANCZOS)
        return copy

    def picture(self):
        # Premultiplied while scaling, so transparent surroundings do not darken the edges.
        small = self.image.convert("RGBa").resize((self.width, self.height), Image.LANCZOS)
        return small.convert("RGBA")

    def save(self, path):
        self.picture().save(path, "PNG", optimize=False, compress_level=6)
