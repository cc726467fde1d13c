#!/usr/bin/env python3
"""Writes the game's sounds to assets/sounds/*.wav: every one synthesised here from sine partials,
glides and a seeded noise, so the files can be remade and changed at will.

    python3 tools/generate_sounds.py

The ten digit notes climb one major pentatonic scale over two octaves (0 is the lowest, 9 the
highest): any run of digits, pi's among them, stays in tune with itself. Everything is mono,
16-bit, 22050 Hz, short and quiet, so the files stay small and nothing is loud at phone volume.
"""

import math
import pathlib
import random
import struct
import wave

RATE = 22050
OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sounds"
# Every sound is scaled to its own peak, a share of full scale.
SOFT = 0.28
MEDIUM = 0.34
# Ramps at both ends keep the speaker from clicking.
EDGE_SECONDS = 0.004

A4 = 440.0
# Semitones from A4 of C4 D4 E4 G4 A4 C5 D5 E5 G5 A5.
PENTATONIC_FROM_A4 = [-9, -7, -5, -2, 0, 3, 5, 7, 10, 12]


def frequency(semitones_from_a4):
    return A4 * 2.0 ** (semitones_from_a4 / 12.0)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(*layers):
    """Sums layers given as (start seconds, samples)."""
    length = max(int(start * RATE) + len(samples) for start, samples in layers)
    out = [0.0] * length
    for start, samples in layers:
        offset = int(start * RATE)
        for i, value in enumerate(samples):
            out[offset + i] += value
    return out


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, decay=None, vibrato=(0.0, 0.0)):
    """Partials (multiple, level) of freq; an exponential decay (time constant) or a flat hold."""
    vibrato_rate, vibrato_depth = vibrato
    samples = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        wobble = 1.0 + vibrato_depth * math.sin(2 * math.pi * vibrato_rate * t)
        phase += 2 * math.pi * freq * wobble / RATE
        value = sum(level * math.sin(multiple * phase) for multiple, level in partials)
        envelope = min(1.0, t / attack) if attack > 0 else 1.0
        if decay is not None:
            envelope *= math.exp(-t / decay)
        samples.append(value * envelope)
    return samples


def glide(start_freq, end_freq, seconds, partials=((1, 1.0),), decay=None):
    """A tone whose pitch slides exponentially from start_freq to end_freq."""
    samples = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        freq = start_freq * (end_freq / start_freq) ** (t / seconds)
        phase += 2 * math.pi * freq / RATE
        value = sum(level * math.sin(multiple * phase) for multiple, level in partials)
        envelope = math.exp(-t / decay) if decay is not None else 1.0
        samples.append(value * envelope)
    return samples


def noise_burst(seconds, decay, seed):
    """White noise, smoothed once so it is a soft tap rather than a hiss."""
    generator = random.Random(seed)
    samples = []
    previous = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        previous = 0.5 * previous + 0.5 * generator.uniform(-1.0, 1.0)
        samples.append(previous * math.exp(-t / decay))
    return samples


def fade_out(samples, seconds):
    count = min(len(samples), int(seconds * RATE))
    for i in range(count):
        samples[len(samples) - count + i] *= 1.0 - i / count
    return samples


def finish(samples, peak):
    """Scales to the peak and ramps both ends."""
    top = max(abs(value) for value in samples) or 1.0
    scaled = [value * peak / top for value in samples]
    edge = int(EDGE_SECONDS * RATE)
    for i in range(min(edge, len(scaled))):
        scaled[i] *= i / edge
        scaled[-1 - i] *= i / edge
    return scaled


# A soft mallet: the octave partial fades first, as on a struck bar.
def digit_note(digit):
    freq = frequency(PENTATONIC_FROM_A4[digit])
    body = tone(freq, 0.34, partials=((1, 1.0), (2, 0.18), (3, 0.05)), attack=0.004, decay=0.11)
    shimmer = tone(freq * 4, 0.06, attack=0.002, decay=0.012)
    return finish(fade_out(mix((0, body), (0, [0.15 * v for v in shimmer])), 0.08), SOFT)


# Two low tones a few hertz apart, beating: a short "uh-uh".
def mistake():
    partials = ((1, 1.0), (3, 0.3), (5, 0.12))
    first = tone(110.0, 0.14, partials=partials, attack=0.006, decay=0.09)
    second = tone(98.0, 0.2, partials=partials, attack=0.006, decay=0.1)
    return finish(fade_out(mix((0, first), (0.15, second)), 0.06), MEDIUM)


# A slide down and a soft bump as the Quib lands.
def fall():
    slide = glide(520.0, 140.0, 0.34, partials=((1, 1.0), (3, -0.11), (5, 0.04)))
    slide = fade_out(slide, 0.05)
    thud = tone(70.0, 0.16, partials=((1, 1.0), (2, 0.2)), attack=0.002, decay=0.05)
    bump = noise_burst(0.08, 0.015, seed=7)
    return finish(mix((0, [0.7 * v for v in slide]), (0.34, thud), (0.34, [0.3 * v for v in bump])), MEDIUM)


# A light woodblock tick for every tenth flag.
def flag_tick():
    body = tone(1568.0, 0.06, partials=((1, 1.0), (2.76, 0.3)), attack=0.001, decay=0.012)
    return finish(body, SOFT * 0.8)


# The panel buttons' tap.
def click():
    tap = noise_burst(0.03, 0.004, seed=3)
    ping = tone(1200.0, 0.03, attack=0.001, decay=0.006)
    return finish(mix((0, tap), (0, [0.6 * v for v in ping])), SOFT * 0.7)


BRASS = ((1, 1.0), (2, 0.45), (3, 0.25), (4, 0.12))


def chord(semitones, seconds, decay, vibrato=(5.0, 0.003)):
    voices = [tone(frequency(s), seconds, partials=BRASS, attack=0.02, decay=decay, vibrato=vibrato)
              for s in semitones]
    return mix(*[(0, voice) for voice in voices])


# Up the major chord and hold its top.
def finish_fanfare():
    step = 0.11
    notes = [3, 7, 10]  # C5 E5 G5
    layers = [(i * step, tone(frequency(s), 0.16, partials=BRASS, attack=0.01, decay=0.08))
              for i, s in enumerate(notes)]
    layers.append((len(notes) * step, chord([3, 7, 10, 15], 0.75, decay=0.3)))
    return finish(fade_out(mix(*layers), 0.2), MEDIUM)


# Longer and fuller: two rising phrases, a wide chord and a sparkle on top.
def record_fanfare():
    step = 0.1
    phrase = [-2, 3, 7, 10, 7, 10, 15]  # G4 C5 E5 G5, E5 G5 C6
    layers = [(i * step, tone(frequency(s), 0.15, partials=BRASS, attack=0.01, decay=0.08))
              for i, s in enumerate(phrase)]
    held = len(phrase) * step
    layers.append((held, chord([-9, -2, 3, 7, 10, 15], 1.3, decay=0.55)))
    for i, s in enumerate([15, 19, 22, 27, 22, 27, 31]):
        layers.append((held + 0.08 + i * 0.07, [0.25 * v for v in tone(frequency(s), 0.12, decay=0.04)]))
    return finish(fade_out(mix(*layers), 0.35), MEDIUM)


# A wavering, gliding whistle that comes and goes.
def ufo():
    seconds = 1.4
    samples = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        freq = 620.0 + 180.0 * math.sin(2 * math.pi * 0.7 * t) + 40.0 * math.sin(2 * math.pi * 7.0 * t)
        phase += 2 * math.pi * freq / RATE
        envelope = min(1.0, t / 0.3) * min(1.0, (seconds - t) / 0.45)
        samples.append((math.sin(phase) + 0.2 * math.sin(2 * phase)) * envelope)
    return finish(samples, SOFT * 0.8)


# Light paws on the track: the running bear comes often, so it is a soft patter, not a roar.
def running_bear():
    layers = []
    for i, start in enumerate([0.0, 0.12, 0.24, 0.36]):
        paw = tone(75.0 + 8.0 * (i % 2), 0.09, partials=((1, 1.0), (2, 0.3)), attack=0.003, decay=0.025)
        scuff = noise_burst(0.05, 0.01, seed=20 + i)
        layers.append((start, paw))
        layers.append((start, [0.35 * v for v in scuff]))
    huff = noise_burst(0.18, 0.06, seed=31)
    layers.append((0.02, [0.25 * v for v in huff]))
    return finish(fade_out(mix(*layers), 0.05), SOFT * 0.8)


# A springy pop-up: the pitch jumps and wobbles as it settles.
def popup_bear():
    seconds = 0.45
    samples = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        freq = 300.0 + 160.0 * math.exp(-t / 0.12) * math.cos(2 * math.pi * 9.0 * t)
        phase += 2 * math.pi * freq / RATE
        envelope = min(1.0, t / 0.004) * math.exp(-t / 0.16)
        samples.append((math.sin(phase) + 0.25 * math.sin(2 * phase)) * envelope)
    return finish(samples, SOFT)


def sounds():
    made = {f"digit-{digit}": digit_note(digit) for digit in range(10)}
    made.update({
        "mistake": mistake(),
        "fall": fall(),
        "flag-tick": flag_tick(),
        "click": click(),
        "finish": finish_fanfare(),
        "record": record_fanfare(),
        "ufo": ufo(),
        "running-bear": running_bear(),
        "popup-bear": popup_bear(),
    })
    return made


def write(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", round(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def main():
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for name, samples in sounds().items():
        write(OUTPUT / f"{name}.wav", samples)
        print(f"{name}.wav: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
