#!/usr/bin/env python3
"""Writes the recorder's music loops and cue clips as 16-bit mono WAV files.

Music/ holds short loops named after the music enumeration (Happy_1, Chase, FunPuzzle_1,
Adventure); Audio/ holds the cue clips the cue list indexes (Whoosh, Pop, Tada, Ding). Everything
is synthesised here (tones, envelopes, seeded noise), so it is ours to ship; run it again after
changing a recipe.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def note(name):
    """Frequency of a note such as "C4" or "F#3"."""
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4) - 9) / 12)


def mix_into(out, start, samples, gain=1.0):
    for i, s in enumerate(samples):
        j = start + i
        if j < len(out):
            out[j] += s * gain


def pluck(freq, seconds, bright=0.3):
    n = int(seconds * RATE)
    return [math.exp(-4.0 * i / n) * min(1.0, i / 60.0) *
            (math.sin(2 * math.pi * freq * i / RATE) + bright * math.sin(4 * math.pi * freq * i / RATE))
            for i in range(n)]


def square(freq, seconds, duty=0.5):
    n = int(seconds * RATE)
    return [(1.0 if (freq * i / RATE) % 1.0 < duty else -1.0) * math.exp(-2.5 * i / n) * min(1.0, i / 40.0)
            for i in range(n)]


def kick():
    n = int(0.18 * RATE)
    phase, out = 0.0, []
    for i in range(n):
        phase += 2 * math.pi * (110 * math.exp(-18 * i / RATE) + 45) / RATE
        out.append(math.sin(phase) * math.exp(-14 * i / RATE))
    return out


def hat(rng):
    n = int(0.05 * RATE)
    return [rng.uniform(-1, 1) * math.exp(-60 * i / RATE) for i in range(n)]


def loop(bpm, chords, bass_octave, lead, drums=True, seed=1, lead_wave="pluck"):
    """Four beats per chord, the progression played three times; the lead plays eighth notes
    from its pattern over each chord."""
    rng = random.Random(seed)
    beat = 60.0 / bpm
    chords = chords * 3  # the progression three times: a track covers a 20 s advertisement
    total = int(len(chords) * 4 * beat * RATE)
    out = [0.0] * total
    for c, chord in enumerate(chords):
        bar = int(c * 4 * beat * RATE)
        for tone in chord:
            mix_into(out, bar, pluck(note(tone), 4 * beat, 0.1), 0.10)
        root = chord[0][:-1] + str(bass_octave)
        for b in range(4):
            mix_into(out, bar + int(b * beat * RATE), square(note(root), beat * 0.9, 0.3), 0.10)
        for e, step in enumerate(lead):
            if step is None:
                continue
            tone = chord[step % len(chord)][:-1] + str(int(chord[step % len(chord)][-1]) + 1)
            make = pluck if lead_wave == "pluck" else (lambda f, s, b=0: square(f, s, 0.25))
            mix_into(out, bar + int(e * beat / 2 * RATE), make(note(tone), beat * 0.45), 0.16)
        if drums:
            for b in range(4):
                at = bar + int(b * beat * RATE)
                if b % 2 == 0:
                    mix_into(out, at, kick(), 0.5)
                mix_into(out, at + int(beat / 2 * RATE), hat(rng), 0.12)
    # A short fade at both ends, so the loop's seam does not click.
    fade = int(0.01 * RATE)
    for i in range(fade):
        out[i] *= i / fade
        out[-1 - i] *= i / fade
    return out


def whoosh():
    rng, n, out, low = random.Random(3), int(0.6 * RATE), [], 0.0
    for i in range(n):
        t = i / n
        k = 0.05 + 0.6 * t  # the noise brightens as it passes
        low += k * (rng.uniform(-1, 1) - low)
        out.append(low * math.sin(math.pi * t) * 1.6)
    return out


def pop():
    n, phase, out = int(0.12 * RATE), 0.0, []
    for i in range(n):
        phase += 2 * math.pi * (300 + 900 * i / n) / RATE
        out.append(math.sin(phase) * math.exp(-30 * i / RATE) * 0.9)
    return out


def tada():
    out = [0.0] * int(1.2 * RATE)
    for k, tone in enumerate(["C5", "E5", "G5"]):
        mix_into(out, int(k * 0.09 * RATE), pluck(note(tone), 0.3, 0.4), 0.35)
    for tone in ["C5", "E5", "G5", "C6"]:
        mix_into(out, int(0.3 * RATE), pluck(note(tone), 0.9, 0.4), 0.25)
    return out


def ding():
    return [s * 0.6 for s in pluck(note("A5"), 0.8, 0.6)]


def write(folder, name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    path = os.path.join(HERE, folder, name + ".wav")
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


C, G, Am, F = ["C4", "E4", "G4"], ["G3", "B3", "D4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"]
Em, Dm = ["E3", "G3", "B3"], ["D4", "F4", "A4"]
write("Music", "Happy_1", loop(120, [C, G, Am, F], 2, [0, 1, 2, 1, 0, 2, 1, 2], seed=1))
write("Music", "Chase", loop(150, [Am, F, C, G], 2, [0, 0, 2, 0, 1, 0, 2, 1], seed=2, lead_wave="square"))
write("Music", "FunPuzzle_1", loop(100, [F, C, Dm, C], 2, [2, None, 1, None, 0, 1, 2, None], seed=3))
write("Music", "Adventure", loop(110, [Am, Em, F, G], 2, [0, 2, 1, 2, 0, 2, 1, 0], seed=4))
write("Audio", "Whoosh", whoosh())
write("Audio", "Pop", pop())
write("Audio", "Tada", tada())
write("Audio", "Ding", ding())
