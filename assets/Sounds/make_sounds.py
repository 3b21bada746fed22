#!/usr/bin/env python3
"""Writes the game's short sound effects as 16-bit mono WAV files next to this script.

The sounds are synthesised here (sine tones, envelopes and seeded noise), so they are ours to
ship; run it again after changing a recipe.
"""
import math
import os
import random
import struct
import wave

RATE = 22050


def envelope(i, n, attack=0.005, release=0.08):
    t, total = i / RATE, n / RATE
    return min(1.0, t / attack, max(0.0, (total - t) / release))


def tone(freqs, seconds, volume=0.5):
    """Notes played one after another, each a sine with a soft overtone."""
    out = []
    for freq in freqs:
        n = int(seconds * RATE)
        for i in range(n):
            t = i / RATE
            s = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
            out.append(volume * envelope(i, n) * s / 1.3)
    return out


def sweep(start, end, seconds, volume=0.5):
    n, phase, out = int(seconds * RATE), 0.0, []
    for i in range(n):
        freq = start + (end - start) * i / n
        phase += 2 * math.pi * freq / RATE
        square = 1.0 if math.sin(phase) >= 0 else -1.0
        out.append(volume * envelope(i, n) * (0.6 * math.sin(phase) + 0.4 * square))
    return out


def chirps(starts, rise, seconds, gap, volume=0.5):
    """Short sine sweeps, each starting higher than the last, with silence between them."""
    out = []
    for start in starts:
        n, phase = int(seconds * RATE), 0.0
        for i in range(n):
            phase += 2 * math.pi * (start + rise * i / n) / RATE
            s = math.sin(phase) + 0.25 * math.sin(2 * phase)
            out.append(volume * envelope(i, n, 0.004, 0.03) * s / 1.25)
        out.extend([0.0] * int(gap * RATE))
    return out


def shot(seconds=0.35, volume=0.8):
    rng, n, out, low = random.Random(7), int(seconds * RATE), [], 0.0
    for i in range(n):
        low += 0.35 * (rng.uniform(-1, 1) - low)  # darker than white noise
        decay = math.exp(-12 * i / RATE)
        thump = math.sin(2 * math.pi * 70 * i / RATE) * math.exp(-25 * i / RATE)
        out.append(volume * envelope(i, n, 0.001, 0.05) * (0.8 * low * decay + 0.5 * thump))
    return out


def write(name, samples):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".wav")
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


write("GreenLight", tone([523.25, 659.25, 783.99], 0.12))
write("RedLight", sweep(520, 260, 0.45))
write("Shot", shot())
write("PointCollect", tone([523.25, 659.25, 783.99, 1046.5], 0.14) + tone([1046.5], 0.35, 0.4))
write("FailCry", tone([392.0, 329.63, 261.63], 0.18))
write("Click", tone([880.0], 0.04, 0.35))
write("Warning", chirps([620.0, 740.0, 880.0], 260.0, 0.09, 0.025))
