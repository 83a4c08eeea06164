"""The table calls in Cantonese: "Sound/0/".."Sound/3/", clips 1..47 in each folder. Clip c + 1
speaks column c of the table's voice grid: the 34 tile faces by face index, the pong, chow and
kong calls, self-drawn win, win on a discard and the eight flowers in tile-id order. Folders 0
and 2 are the male and the female voice of the player's seat (the voice setting swaps them);
1 and 3 are the other players, each with a voice of their own."""

from dataclasses import dataclass

from .tiles import NUMERALS, WINDS


@dataclass(frozen=True)
class Voice:
    variant: str  # espeak-ng voice and variant
    pitch: int  # 0..99
    speed: int  # words per minute


VOICES = {
    0: Voice("yue+m3", 40, 150),
    1: Voice("yue+m7", 25, 135),
    2: Voice("yue+f2", 60, 160),
    3: Voice("yue+f4", 80, 170),
}

SAMPLE_RATE = 22050

# The flowers are called by two syllables: the bare 冬 would sound exactly like the east wind 東.
FLOWER_CALLS = ["梅花", "蘭花", "菊花", "竹", "春天", "夏天", "秋天", "冬天"]


def call_texts():
    """The 47 calls, in clip-number order (clip 1 first)."""
    suits = [NUMERALS[n] + suit for suit in "筒索萬" for n in range(9)]
    honours = list(WINDS) + ["紅中", "發財", "白板"]
    calls = ["碰", "上", "槓", "自摸", "食糊"]
    return suits + honours + calls + FLOWER_CALLS


def clip_commands(folder, text, out_path):
    """The two programs that make one clip: espeak-ng speaks, sox trims the silence at both ends,
    evens the loudness and writes 22050 Hz mono 16-bit."""
    v = VOICES[folder]
    speak = ["espeak-ng", "-v", v.variant, "-p", str(v.pitch), "-s", str(v.speed), "--stdout", text]
    shape = [
        "sox",
        "-R",
        "-D",
        "-t",
        "wav",
        "-",
        "-r",
        str(SAMPLE_RATE),
        "-c",
        "1",
        "-b",
        "16",
        out_path,
        "silence",
        "1",
        "0.01",
        "0.5%",
        "reverse",
        "silence",
        "1",
        "0.01",
        "0.5%",
        "reverse",
        "norm",
        "-1",
        "pad",
        "0.02",
        "0.05",
    ]
    return speak, shape


def clips():
    """(resource path, folder, text) for every voice clip."""
    for folder in VOICES:
        for number, text in enumerate(call_texts(), start=1):
            yield f"Sound/{folder}/{number}", folder, text
