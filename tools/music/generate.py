"""Render the background music loop and encode it to assets/music/bgmusic.ogg.

Run from the repository root:  python3 tools/music/generate.py [--wav PATH]
"""

import argparse
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

import instruments
import score
from synth import RATE, Loop, echo, pan_gains, reverb

PEAK_DBFS = -3.0
OGG_QUALITY = "4"
SEED = 20240611
OUTPUT = os.path.join("assets", "music", "bgmusic.ogg")


PARTS = ("lead", "bells", "pad", "bass", "drums")


class Buses:
    """Dry mix plus reverb and echo sends; parts left out are rendered silent
    so the random stream, and so every other part, stays the same."""

    def __init__(self, length, parts):
        self.dry = Loop(length)
        self.room = Loop(length)
        self.delays = Loop(length)
        self.parts = parts

    def send(self, part, pos, sound, left, right, room=0.0, delay=0.0):
        if part not in self.parts:
            return
        self.dry.add(pos, sound, left, right)
        if room:
            self.room.add(pos, sound, room, room)
        if delay:
            self.delays.add(pos, sound, delay, delay)


def render(parts=PARTS):
    rng = random.Random(SEED)
    beat = 60.0 / score.TEMPO
    beat_n = RATE * 60 // score.TEMPO
    length = beat_n * score.BEATS_PER_BAR * len(score.CHORDS)
    bus = Buses(length, parts)

    def at(beats, jitter=0.0):
        return int(round(beats * beat_n + jitter * RATE))

    lead_l, lead_r = pan_gains(0.2)
    for start, beats_long, note in score.melody_notes():
        vel = rng.uniform(0.88, 1.0) * (1.0 if start % 1 == 0 else 0.9)
        sound = instruments.pluck(note, beats_long, beat, vel)
        pos = at(start, rng.uniform(-0.004, 0.004))
        bus.send("lead", pos, sound, 0.42 * lead_l, 0.42 * lead_r, room=0.12, delay=0.2)

    arp_l, arp_r = pan_gains(-0.45)
    for start, note in score.arpeggio_notes():
        vel = rng.uniform(0.8, 1.0)
        sound = instruments.bell(note, vel)
        pos = at(start, rng.uniform(-0.003, 0.003))
        bus.send("bells", pos, sound, 0.14 * arp_l, 0.14 * arp_r, room=0.06, delay=0.08)

    bar_seconds = beat * score.BEATS_PER_BAR
    for bar, chord in enumerate(score.CHORDS):
        pos = at(bar * score.BEATS_PER_BAR)
        for note in score.VOICINGS[chord]:
            # Two detuned voices, one per side, make the pad wide and slowly beating.
            left = instruments.pad(note, bar_seconds, -7.0)
            right = instruments.pad(note, bar_seconds, 7.0)
            bus.send("pad", pos, left, 0.16, 0.0, room=0.1)
            bus.send("pad", pos, right, 0.0, 0.16, room=0.1)

    for start, beats_long, note in score.bass_notes():
        vel = 1.0 if start % 1 == 0 else 0.85
        sound = instruments.bass(note, beats_long, beat, vel)
        bus.send("bass", at(start), sound, 0.3, 0.3)

    kick = instruments.kick()
    snare = instruments.snare(rng)
    hats = [instruments.hat(rng, 0.018) for _ in range(3)]
    open_hats = [instruments.hat(rng, 0.05) for _ in range(3)]
    hat_l, hat_r = pan_gains(0.35)
    snare_l, snare_r = pan_gains(-0.1)
    for start, drum, vel in score.drum_hits():
        pos = at(start, rng.uniform(-0.002, 0.002))
        if drum == "kick":
            bus.send("drums", pos, kick, 0.4 * vel, 0.4 * vel)
        elif drum == "snare":
            g = 0.16 * vel
            bus.send("drums", pos, snare, g * snare_l, g * snare_r, room=0.05 * vel)
        else:
            sound = rng.choice(hats if drum == "hat" else open_hats)
            g = 0.06 * vel * rng.uniform(0.85, 1.0)
            bus.send("drums", pos, sound, g * hat_l, g * hat_r)

    # Ping-pong dotted-eighth echo, then a small room over everything sent.
    dotted = 0.75 * beat
    mix = bus.dry
    mix.mix(echo(bus.delays, [
        (dotted, 0.5, 0.0),
        (2 * dotted, 0.0, 0.34),
        (3 * dotted, 0.22, 0.0),
        (4 * dotted, 0.0, 0.14),
    ]))
    mix.mix(reverb(bus.room), 0.9)
    return mix


def normalize(loop, peak_dbfs):
    peak = max(max(abs(v) for v in loop.left), max(abs(v) for v in loop.right))
    gain = 10.0 ** (peak_dbfs / 20.0) / peak
    loop.left = [gain * v for v in loop.left]
    loop.right = [gain * v for v in loop.right]


def check_seam(loop):
    """The step from the last sample to the first must look like any other step."""
    for channel in (loop.left, loop.right):
        steps = sorted(abs(b - a) for a, b in zip(channel, channel[1:]))
        typical = steps[int(0.999 * len(steps))]
        seam = abs(channel[0] - channel[-1])
        if seam > typical:
            raise RuntimeError(f"seam step {seam:.5f} exceeds typical step {typical:.5f}")


def write_wav(loop, path):
    frames = bytearray()
    pack = struct.Struct("<hh").pack
    for a, b in zip(loop.left, loop.right):
        frames += pack(int(round(a * 32767)), int(round(b * 32767)))
    with wave.open(path, "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def encode(wav_path, ogg_path):
    os.makedirs(os.path.dirname(ogg_path), exist_ok=True)
    # A fixed stream serial keeps the output byte-identical between runs.
    subprocess.run(
        ["oggenc", "--quiet", "-q", OGG_QUALITY, "--serial", "1", "-o", ogg_path, wav_path],
        check=True,
    )


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--wav", help="also keep the rendered WAV at this path")
    parser.add_argument("--out", default=OUTPUT, help="OGG file to write")
    args = parser.parse_args(argv)

    loop = render()
    normalize(loop, PEAK_DBFS)
    check_seam(loop)

    workdir = tempfile.mkdtemp(prefix="bgmusic-")
    try:
        wav_path = os.path.join(workdir, "bgmusic.wav")
        write_wav(loop, wav_path)
        if args.wav:
            shutil.copyfile(wav_path, args.wav)
        encode(wav_path, args.out)
    finally:
        shutil.rmtree(workdir)
    seconds = loop.length / RATE
    print(f"wrote {args.out}: {seconds:.2f} s, {os.path.getsize(args.out)} bytes")


if __name__ == "__main__":
    main(sys.argv[1:])
