#!/usr/bin/env python3
"""Synthesises the game's sounds from the recipes in content/sounds into 16-bit mono WAV files, with an index of
the audio libraries. Deterministic: noise comes from a fixed generator, so the same recipes give the same bytes.
A file is rewritten only when its bytes change; the files are made in parallel.
"""

import argparse
import array
import importlib.util
import io
import json
import math
import os
import sys
import wave
from concurrent.futures import ProcessPoolExecutor

TWO_PI = 2 * math.pi
TABLE_SIZE = 4096
SINE = [math.sin(TWO_PI * i / TABLE_SIZE) for i in range(TABLE_SIZE)]


def load_recipes(folder):
    spec = importlib.util.spec_from_file_location("orbisk_sound_recipes", os.path.join(folder, "recipes.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class Noise:
    """A small linear congruential generator: the same sequence on every machine and Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def _wave(kind, phase):
    if kind == "sine":
        return SINE[int(phase * TABLE_SIZE) & (TABLE_SIZE - 1)]
    if kind == "triangle":
        return 4 * abs(phase - math.floor(phase + 0.5)) - 1
    # A square with soft edges: a clipped, scaled sine.
    value = SINE[int(phase * TABLE_SIZE) & (TABLE_SIZE - 1)] * 3
    return max(-1.0, min(1.0, value)) * 0.6


def render_voice(out, voice, rate, noise, loop=False):
    start = int(voice["start"] * rate)
    count = int(voice["length"] * rate)
    gain, attack, decay, length = voice["gain"], voice["attack"], voice["decay"], voice["length"]
    size = len(out)
    if voice["kind"] == "noise":
        smooth = 0.0
        alpha = 0.05 + voice["tone"] * 0.9
        levels = _levels(count, rate, length, attack, decay)
        for i in range(count):
            smooth += alpha * (noise.next() - smooth)
            index = start + i
            if loop:
                index %= size
            elif index >= size:
                break
            out[index] += smooth * gain * levels[i]
        return
    f0, f1, kind = voice["f0"], voice["f1"], voice["wave"]
    levels = _levels(count, rate, length, attack, decay)
    for multiple, partial_gain in voice["partials"]:
        phase = 0.0
        amplitude = gain * partial_gain
        glide = (f1 - f0) * multiple / count / rate
        increment = f0 * multiple / rate
        table = kind == "sine"
        for i in range(count):
            phase += increment + glide * i
            phase -= int(phase)
            index = start + i
            if loop:
                index %= size
            elif index >= size:
                break
            value = SINE[int(phase * TABLE_SIZE) & (TABLE_SIZE - 1)] if table else _wave(kind, phase)
            out[index] += value * amplitude * levels[i]


def _levels(count, rate, length, attack, decay):
    """The envelope of a voice, sample by sample: a linear attack, an exponential decay, a 10 ms release."""
    attack_count = max(1, int(attack * rate))
    fall = 10 ** (-1 / (decay * rate))
    release = max(1, int(0.01 * rate))
    levels = [0.0] * count
    level = 1.0
    for i in range(count):
        if i < attack_count:
            value = i / attack_count
        else:
            value = level
            level *= fall
        remaining = count - i
        levels[i] = value * remaining / release if remaining < release else value
    return levels


def effect(voices, rate):
    length = max(voice["start"] + voice["length"] for voice in voices)
    out = [0.0] * int(length * rate + 1)
    noise = Noise(12345)
    for voice in voices:
        render_voice(out, voice, rate, noise)
    return out


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def theme(recipe, rate):
    beat = 60.0 / recipe["bpm"]
    bar = beat * 4
    chords = recipe["chords"]
    total = bar * len(chords)
    out = [0.0] * int(total * rate)
    noise = Noise(recipe["seed"])
    voices = []
    for index, (root, intervals) in enumerate(chords):
        at = index * bar
        for interval in intervals:
            f = midi(root + 12 + interval)
            # Pads overlap into the next bar and wrap round the end, so the loop has no seam.
            for detune in (0.998, 1.003):
                voices.append({"kind": "tone", "start": at, "length": bar * 1.5, "f0": f * detune, "f1": f * detune,
                               "gain": recipe["pad"] / len(intervals), "attack": bar * 0.45, "decay": bar * 2.5,
                               "wave": "sine", "partials": ((1, 1.0),)})
        voices.append({"kind": "tone", "start": at, "length": bar, "f0": midi(root - 12), "f1": midi(root - 12),
                       "gain": recipe["bass"], "attack": 0.05, "decay": bar * 1.5, "wave": "sine",
                       "partials": ((1, 1.0), (2, 0.15))})
        notes = [root + 24 + interval for interval in intervals] + [root + 36]
        step = bar / len(recipe["arpeggio"])
        for position, pick in enumerate(recipe["arpeggio"]):
            if pick is None:
                continue
            f = midi(notes[pick % len(notes)])
            voices.append({"kind": "tone", "start": at + position * step, "length": step * 3, "f0": f, "f1": f,
                           "gain": recipe["pluck"], "attack": 0.006, "decay": step * 1.6, "wave": "triangle",
                           "partials": ((1, 1.0),)})
        if recipe.get("drum"):
            for hit in range(4):
                voices.append({"kind": "tone", "start": at + hit * beat, "length": 0.3, "f0": 80, "f1": 50,
                               "gain": recipe["drum"] * (1.0 if hit % 2 == 0 else 0.6), "attack": 0.004,
                               "decay": 0.12, "wave": "sine", "partials": ((1, 1.0),)})
    for voice in voices:
        render_voice(out, voice, rate, noise, loop=True)
    return out


def to_wav(samples, rate, level=0.5):
    """16-bit mono WAV, scaled so that the loudest sample reaches `level` of full scale (soft by default)."""
    peak = max(1e-9, max(abs(value) for value in samples))
    scale = level / peak * 32767
    frames = array.array("h", (max(-32767, min(32767, round(value * scale))) for value in samples))
    if sys.byteorder != "little":
        frames.byteswap()
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as handle:
        handle.setnchannels(1)
        handle.setsampwidth(2)
        handle.setframerate(rate)
        handle.writeframes(frames.tobytes())
    return buffer.getvalue()


def _job(args):
    name, kind, recipe, rate, out_dir = args
    samples = theme(recipe, rate) if kind == "theme" else effect(recipe, rate)
    # Themes play under everything else, so they are quieter than the effects.
    data = to_wav(samples, rate, 0.35 if kind == "theme" else 0.5)
    path = os.path.join(out_dir, name + ".wav")
    try:
        with open(path, "rb") as handle:
            if handle.read() == data:
                return name, len(samples) / rate
    except FileNotFoundError:
        pass
    with open(path + ".part", "wb") as handle:
        handle.write(data)
    os.replace(path + ".part", path)
    return name, len(samples) / rate


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--recipes", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)
    recipes = load_recipes(args.recipes)
    os.makedirs(args.out, exist_ok=True)
    rate = recipes.SAMPLE_RATE
    jobs = [(name, "theme", recipe, rate, args.out) for name, recipe in recipes.THEMES.items()]
    jobs += [(name, "effect", voices, rate, args.out) for name, voices in recipes.EFFECTS.items()]
    with ProcessPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        lengths = dict(pool.map(_job, jobs))
    libraries = {}
    for library, value in recipes.LIBRARIES.items():
        clips = []
        for key, (name, clip, volume) in enumerate(value["clips"], start=1):
            if clip not in lengths:
                raise SystemExit(f"library {library}: no sound {clip}")
            clips.append({"name": name, "key": key, "clipName": clip, "defaultVolume": volume,
                          "seconds": round(lengths[clip], 3)})
        libraries[library] = {"playType": value["playType"], "output": value["output"], "clips": clips}
    index = {"sampleRate": rate, "libraries": libraries,
             "sounds": [{"name": name, "seconds": round(lengths[name], 3)} for name in sorted(lengths)]}
    text = json.dumps(index, indent=1, sort_keys=True) + "\n"
    path = os.path.join(args.out, "index.json")
    if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(text)
    print(f"sounds: {len(lengths)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
