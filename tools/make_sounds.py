#!/usr/bin/env python3
"""Synthesises Velmora's placeholder sounds into content/sounds/ (mono, 22050 Hz, 16-bit WAV).

Only the Python standard library is used, and the output is the same on every run (the noise comes
from a seeded generator). Run from anywhere:

    python3 tools/make_sounds.py            # write every sound, then print the check table
    python3 tools/make_sounds.py --check    # only print duration, peak and loudness of each file
    python3 tools/make_sounds.py --compare  # write nothing; exit 1 naming the files that differ

Every effect starts and ends at silence (short fades), so nothing clicks; the loops are rendered into a
circular buffer, so notes that ring past the end wrap round to the start and the loop point is seamless.
"""

import argparse
import io
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")
EFFECT_PEAK = 0.70  # about -3 dBFS
MUSIC_PEAK = 0.50  # about -6 dBFS: music sits under the effects


# ---- building blocks --------------------------------------------------------------------------------


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def envelope(i, n, attack, decay_rate):
    """A fast linear attack, then exponential decay, with a short fade at the very end."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    tail = min(1.0, (n - i) / (0.004 * RATE))
    return a * math.exp(-decay_rate * t) * tail


def tone(freq, seconds, partials=((1, 1.0),), attack=0.004, decay=6.0, vibrato=0.0, glide_to=None):
    """A sum of sine partials (multiple of freq, level), optionally gliding to another pitch."""
    n = int(seconds * RATE)
    out = []
    # Partials above the Nyquist frequency would fold back as harsh, unrelated tones: leave them out.
    top = max(freq, glide_to or 0) * (1 + vibrato)
    partials = [(m, level) for m, level in partials if top * m < 0.45 * RATE]
    phase = [0.0] * len(partials)
    for i in range(n):
        f = freq if glide_to is None else freq + (glide_to - freq) * (i / n)
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * i / RATE)
        s = 0.0
        for k, (mult, level) in enumerate(partials):
            phase[k] += 2 * math.pi * f * mult / RATE
            s += level * math.sin(phase[k])
        out.append(s * envelope(i, n, attack, decay))
    return out


BELL = ((1, 1.0), (2.76, 0.35), (5.4, 0.15), (8.93, 0.06))
SOFT = ((1, 1.0), (2, 0.25), (3, 0.08))
PLUCK = ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.1))


def noise(seconds, rng, lowpass=0.3, attack=0.005, decay=20.0, sweep=None):
    """White noise through a one-pole low-pass; `sweep` = (start, end) moves the filter over time."""
    n = int(seconds * RATE)
    out, y = [], 0.0
    for i in range(n):
        k = lowpass if sweep is None else sweep[0] + (sweep[1] - sweep[0]) * (i / n)
        y += k * (rng.uniform(-1, 1) - y)
        out.append(y * envelope(i, n, attack, decay))
    return out


def mix_into(buf, sound, at_seconds, gain=1.0, wrap=False):
    start = int(round(at_seconds * RATE))
    for i, s in enumerate(sound):
        j = start + i
        if wrap:
            j %= len(buf)
        elif j >= len(buf):
            buf.extend([0.0] * (j - len(buf) + 1))
        buf[j] += s * gain
    return buf


def normalise(buf, peak):
    top = max(abs(s) for s in buf) or 1.0
    return [s * peak / top for s in buf]


def wav_bytes(samples):
    frames = bytearray()
    for s in samples:
        frames += struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return out.getvalue()


# ---- the effects -----------------------------------------------------------------------------------


def click(rng):
    body = tone(1500, 0.03, SOFT, attack=0.001, decay=160)
    tick = noise(0.012, rng, lowpass=0.5, attack=0.0005, decay=300)
    return mix_into(body, tick, 0, 0.4)


def pop(rng):
    return tone(420, 0.12, SOFT, attack=0.002, decay=30, glide_to=980)


def sparkle(rng):
    buf = silence(1.0)
    for k, name in enumerate(["E6", "G6", "B6", "E7", "G7"]):
        mix_into(buf, tone(note_hz(name), 0.6, BELL, attack=0.002, decay=7), 0.07 * k + rng.uniform(0, 0.02),
                 0.8 - 0.1 * k)
    return buf


def coin(rng):
    buf = tone(note_hz("B5"), 0.09, PLUCK, decay=12)
    return mix_into(buf, tone(note_hz("E6"), 0.32, PLUCK, decay=9), 0.08)


def whoosh(rng):
    n = int(0.45 * RATE)
    w = noise(0.45, rng, sweep=(0.04, 0.35), attack=0.0, decay=0.0)
    # A rising, then falling swell shapes the rush of air.
    return [s * math.sin(math.pi * i / n) ** 2 for i, s in enumerate(w)]


def ding(rng):
    return tone(note_hz("A5"), 0.9, BELL, attack=0.002, decay=5)


def tick(rng):
    wood = tone(900, 0.06, ((1, 1.0), (2.3, 0.3)), attack=0.001, decay=90)
    return mix_into(wood, noise(0.01, rng, lowpass=0.6, attack=0.0005, decay=400), 0, 0.3)


def victory(rng):
    buf = silence(1.7)
    for k, name in enumerate(["C5", "E5", "G5"]):
        mix_into(buf, tone(note_hz(name), 0.25, PLUCK, decay=8), 0.12 * k)
    for name in ["C5", "E5", "G5", "C6"]:
        mix_into(buf, tone(note_hz(name), 1.3, SOFT, attack=0.01, decay=2.5, vibrato=0.004), 0.38, 0.6)
    return buf


def fail(rng):
    buf = tone(note_hz("G4"), 0.35, SOFT, attack=0.01, decay=3, vibrato=0.01)
    return mix_into(buf, tone(note_hz("D#4"), 0.6, SOFT, attack=0.01, decay=3, vibrato=0.012,
                              glide_to=note_hz("D4")), 0.3)


def positive(rng):
    buf = tone(note_hz("E5"), 0.14, PLUCK, decay=10)
    return mix_into(buf, tone(note_hz("A5"), 0.35, PLUCK, decay=7), 0.11)


# ---- the loops -------------------------------------------------------------------------------------


def matchmaking_loop(rng):
    """Two seconds of a ticking arpeggio at 120 beats a minute: the search for an opponent."""
    beat = 0.5
    buf = silence(4 * beat)
    pattern = ["C5", "G5", "E5", "G5", "D5", "G5", "E5", "G5"]
    for k, name in enumerate(pattern):
        mix_into(buf, tone(note_hz(name), 0.3, PLUCK, decay=11), k * beat / 2, 0.7, wrap=True)
        mix_into(buf, tick(rng), k * beat / 2, 0.25, wrap=True)
    return buf


def music(rng):
    """Twelve seconds of cheerful background music: I-vi-IV-V twice at 160 beats a minute."""
    beat = 60 / 160
    bars = [("C", ["C4", "E4", "G4"]), ("A", ["A3", "C4", "E4"]), ("F", ["F3", "A3", "C4"]),
            ("G", ["G3", "B3", "D4"])] * 2
    buf = silence(len(bars) * 4 * beat)
    melody = [
        ["E5", "G5", "C6", "G5"], ["A5", "E5", "C5", "E5"], ["F5", "A5", "C6", "A5"], ["G5", "B5", "D6", "B5"],
        ["E5", "D5", "C5", "E5"], ["A5", "G5", "E5", "C5"], ["F5", "E5", "F5", "A5"], ["G5", "F5", "D5", "B4"],
    ]
    for b, (root, chord) in enumerate(bars):
        t0 = b * 4 * beat
        bass = note_hz(root + "2")
        for k in range(4):
            mix_into(buf, tone(bass * (1.5 if k % 2 else 1), beat * 0.9, SOFT, attack=0.006, decay=4),
                     t0 + k * beat, 0.55, wrap=True)
            for name in chord:  # off-beat chord plucks
                mix_into(buf, tone(note_hz(name), beat * 0.6, PLUCK, decay=9), t0 + (k + 0.5) * beat, 0.16,
                         wrap=True)
        for k, name in enumerate(melody[b]):
            mix_into(buf, tone(note_hz(name), beat * 1.4, BELL, attack=0.005, decay=3.5), t0 + k * beat, 0.35,
                     wrap=True)
    return buf


SOUNDS = {
    "click.wav": (click, EFFECT_PEAK),
    "pop.wav": (pop, EFFECT_PEAK),
    "sparkle.wav": (sparkle, EFFECT_PEAK),
    "coin.wav": (coin, EFFECT_PEAK),
    "whoosh.wav": (whoosh, EFFECT_PEAK),
    "ding.wav": (ding, EFFECT_PEAK),
    "tick.wav": (tick, EFFECT_PEAK),
    "victory.wav": (victory, EFFECT_PEAK),
    "fail.wav": (fail, EFFECT_PEAK),
    "positive.wav": (positive, EFFECT_PEAK),
    "matchmaking_loop.wav": (matchmaking_loop, MUSIC_PEAK),
    "music.wav": (music, MUSIC_PEAK),
}


# ---- the check -------------------------------------------------------------------------------------


def check():
    """Prints each file's length, peak and loudness; fails on clipping, silence or a wrong format."""
    ok = True
    total = 0
    print(f"{'file':24} {'seconds':>8} {'peak dB':>8} {'rms dB':>8} {'kB':>6}")
    for name in SOUNDS:
        path = os.path.join(OUT_DIR, name)
        with wave.open(path, "rb") as w:
            fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate())
            data = w.readframes(w.getnframes())
            seconds = w.getnframes() / w.getframerate()
        samples = struct.unpack(f"<{len(data) // 2}h", data)
        peak = max(abs(s) for s in samples) / 32767
        rms = math.sqrt(sum(s * s for s in samples) / len(samples)) / 32767
        size = os.path.getsize(path)
        total += size
        problems = []
        if fmt != (1, 2, RATE):
            problems.append(f"format {fmt}")
        if peak >= 0.99:
            problems.append("clips")
        if peak < 0.1:
            problems.append("too quiet")
        if not name.endswith("loop.wav") and name != "music.wav" and (abs(samples[0]) > 200 or abs(samples[-1]) > 200):
            problems.append("does not start and end at silence")
        print(f"{name:24} {seconds:8.3f} {20 * math.log10(peak):8.1f} {20 * math.log10(rms):8.1f} "
              f"{size / 1024:6.0f} {' '.join(problems)}")
        ok = ok and not problems
    print(f"total {total / 1024:.0f} kB")
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check the existing files")
    parser.add_argument("--compare", action="store_true",
                        help="write nothing; exit 1 naming the files that differ from what would be written")
    args = parser.parse_args()
    os.makedirs(OUT_DIR, exist_ok=True)
    if not args.check:
        differing = []
        for name, (make, peak) in SOUNDS.items():
            data = wav_bytes(normalise(make(random.Random(name)), peak))
            path = os.path.join(OUT_DIR, name)
            old = open(path, "rb").read() if os.path.exists(path) else None
            if old == data:
                continue
            if args.compare:
                differing.append(name)
            else:
                with open(path, "wb") as f:
                    f.write(data)
        if args.compare:
            if differing:
                print("the committed sounds differ from what tools/make_sounds.py writes; run it and commit "
                      "the result: " + ", ".join(differing), file=sys.stderr)
                return 1
            print("tools/make_sounds.py: every file matches")
            return 0
    return 0 if check() else 1


if __name__ == "__main__":
    sys.exit(main())
