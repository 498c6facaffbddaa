#!/usr/bin/env python3
"""Synthesises every clip the game plays into assets/audio/se and assets/audio/bgm.

Usage: python3 tools/sfx/gen_sfx.py [--out DIR] [name ...]
Only the standard library is used; the output is the same on every run.
"""

import argparse
import os
import struct
import sys
import wave

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from effects import EFFECTS  # noqa: E402
from music import MUSIC  # noqa: E402
from synth import RATE, attack, fade_out, normalise, peak  # noqa: E402

EFFECT_RMS = 0.24  # short-term loudness every effect is brought to (before its trim)


def write_wav(path, sig):
    frames = bytearray()
    for v in sig:
        frames += struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "audio"))
    parser.add_argument("names", nargs="*", help="only these clips")
    args = parser.parse_args()

    unknown = [n for n in args.names if n not in EFFECTS and n not in MUSIC]
    if unknown:
        parser.error("unknown clip(s): " + ", ".join(unknown))
    wanted = set(args.names) if args.names else None

    jobs = [("se", name, fn, trim, None) for name, (fn, trim) in EFFECTS.items()]
    jobs += [("bgm", name, fn, None, rms) for name, (fn, rms) in MUSIC.items()]
    total = 0
    for folder, name, fn, trim, rms in jobs:
        if wanted is not None and name not in wanted:
            continue
        if folder == "se":
            sig, loops = fn()
            if not loops:
                # Short fades so no clip starts or ends on a click.
                sig = fade_out(attack(sig, 0.002), 0.015)
            sig = normalise(sig, EFFECT_RMS * trim)
        else:
            sig = fn()
            sig = normalise(sig, rms, window=len(sig) / RATE)
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
        path = os.path.join(args.out, folder, name + ".wav")
        write_wav(path, sig)
        size = os.path.getsize(path)
        total += size
        print(f"{folder}/{name}.wav  {len(sig) / RATE:6.2f} s  peak {peak(sig):.2f}  {size / 1024:7.1f} KiB")
    print(f"total {total / 1024 / 1024:.2f} MiB")


if __name__ == "__main__":
    main()
