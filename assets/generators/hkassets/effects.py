"""The three venue sounds, synthesised with sox: "Sound/cash" (a till's ka-ching for a payment),
"Sound/corr" (a rising chime for a welcome or a right answer) and "Sound/err" (a low buzz for a
refusal). Plucked strings need sox's 44.1 kHz synthesis, so each is made there and resampled."""

from .voices import SAMPLE_RATE

# Repeatable mode (-R) seeds sox's noise, so every build writes the same bytes.
SOX = ["sox", "-R", "-D"]
OUTPUT = ["-r", str(SAMPLE_RATE), "-c", "1", "-b", "16"]


def cash(out_path):
    click = "|sox -R -D -r 44100 -n -p synth 0.06 whitenoise fade 0 0.06 0.05"
    bells = "|sox -R -D -r 44100 -c 2 -n -p synth 0.9 pluck 2093 pluck 2637 delay 0.04 0.12 remix -"
    return (
        SOX
        + ["-m", "-v", "0.35", click, "-v", "1", bells]
        + OUTPUT
        + [out_path, "norm", "-1", "fade", "0", "1.02", "0.2", "rate", str(SAMPLE_RATE)]
    )


def chime(out_path):
    return (
        SOX
        + ["-r", "44100", "-c", "3", "-n"]
        + OUTPUT
        + [
            out_path,
            "synth",
            "0.7",
            "pluck",
            "1047",
            "pluck",
            "1319",
            "pluck",
            "1568",
            "delay",
            "0",
            "0.1",
            "0.2",
            "remix",
            "-",
            "norm",
            "-1",
            "fade",
            "0",
            "0.9",
            "0.15",
            "rate",
            str(SAMPLE_RATE),
        ]
    )


def buzz(out_path):
    return (
        SOX
        + ["-r", "44100", "-c", "2", "-n"]
        + OUTPUT
        + [
            out_path,
            "synth",
            "0.4",
            "square",
            "110",
            "square",
            "117",
            "remix",
            "-",
            "gain",
            "-9",
            "lowpass",
            "900",
            "norm",
            "-3",
            "fade",
            "0.01",
            "0.4",
            "0.08",
            "rate",
            str(SAMPLE_RATE),
        ]
    )


EFFECTS = {"Sound/cash": cash, "Sound/corr": chime, "Sound/err": buzz}
