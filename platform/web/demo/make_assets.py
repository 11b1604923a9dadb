#!/usr/bin/env python3
"""Writes the demo's assets into the folder given: a PNG, a WAV and an MP3
(encoded with lame, which the game's own sound tools use too).

Made at build time so the repository holds no binary files for a demo.
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # RGBA8
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def badge(x, y):
    # A ring on a transparent square: shows alpha blending and placement.
    size = 256
    d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5)
    if d > 120:
        return (0, 0, 0, 0)
    if d > 90:
        return (250, 120, 180, 255)
    return (255, 230, 120, 255)


def tone_wav(path, seconds, hz, decay):
    rate = 22050
    frames = bytearray()
    for i in range(int(rate * seconds)):
        t = i / rate
        amp = math.exp(-t * decay) * 0.6
        frames.extend(struct.pack("<h", int(32767 * amp * math.sin(2 * math.pi * hz * t))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def tone_mp3(path):
    lame = shutil.which("lame")
    if not lame:
        sys.exit("make_assets: lame not found (scripts/web-deps.sh installs it)")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "tone.wav")
        tone_wav(wav, 2.0, 440, 0.5)
        subprocess.run([lame, "--silent", "-b", "64", wav, path], check=True)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    png(os.path.join(out, "badge.png"), 256, 256, badge)
    tone_wav(os.path.join(out, "click.wav"), 0.12, 880, 30)
    tone_mp3(os.path.join(out, "music.mp3"))


if __name__ == "__main__":
    main()
