"""Voices of the band: plucked lead, bell arpeggio, soft pad, round bass, drums."""

import math

from synth import RATE, harmonic_table, midi_freq, tone

_BRIGHT = harmonic_table([1.0, 0.55, 0.35, 0.25, 0.16, 0.1, 0.06, 0.035])
_BODY = harmonic_table([1.0, 0.3, 0.08])
_BELL = harmonic_table([1.0, 0.0, 0.12, 0.22, 0.0, 0.05])
_SINE = harmonic_table([1.0])
_PAD = harmonic_table([1.0, 0.45, 0.22, 0.1, 0.05, 0.025])
_BASS = harmonic_table([1.0, 0.45, 0.14, 0.05])


def pluck(note, beats_long, beat_seconds, velocity=1.0):
    # Bright partials die fast and leave a warm body ringing: a kalimba-harp pluck.
    gate = max(0.35, beats_long * beat_seconds)
    layers = [(_BRIGHT, 0.55 * velocity, 0.11), (_BODY, 0.6 * velocity, 0.7)]
    return tone(midi_freq(note), gate, layers, attack=0.003, release=0.35)


def bell(note, velocity=1.0):
    layers = [(_BELL, 0.5 * velocity, 0.18), (_SINE, 0.4 * velocity, 0.6)]
    return tone(midi_freq(note), 0.3, layers, attack=0.002, release=0.3)


def pad(note, seconds, detune_cents):
    layers = [(_PAD, 0.3, None)]
    return tone(midi_freq(note), seconds, layers, attack=0.35, release=0.9,
                detune_cents=detune_cents)


def bass(note, beats_long, beat_seconds, velocity=1.0):
    gate = beats_long * beat_seconds * 0.9
    layers = [(_BASS, 0.55 * velocity, 0.3), (_SINE, 0.45 * velocity, 1.2)]
    return tone(midi_freq(note), gate, layers, attack=0.006, release=0.08)


def _decay_env(n, attack, decay):
    att_n = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        ramp = 0.5 - 0.5 * math.cos(math.pi * i / att_n) if i < att_n else 1.0
        out.append(ramp * math.exp(-i / (decay * RATE)))
    # Fade the last few ms so the hit ends at exactly zero.
    tail = min(n, int(0.01 * RATE))
    for i in range(tail):
        out[n - 1 - i] *= i / tail
    return out


def _highpassed_noise(rng, n, passes):
    x = [rng.uniform(-1.0, 1.0) for _ in range(n + passes)]
    for _ in range(passes):
        x = [b - a for a, b in zip(x, x[1:])]
    peak = max(abs(v) for v in x) or 1.0
    return [v / peak for v in x[:n]]


def kick():
    n = int(0.38 * RATE)
    env = _decay_env(n, 0.002, 0.12)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        freq = 48.0 + 85.0 * math.exp(-t / 0.035)
        phase += 2.0 * math.pi * freq / RATE
        out.append(env[i] * math.sin(phase))
    return out


def snare(rng):
    # A soft brushed clap: bandy noise over a short tuned body.
    n = int(0.25 * RATE)
    noise = _highpassed_noise(rng, n, 1)
    noise_env = _decay_env(n, 0.002, 0.055)
    body_env = _decay_env(n, 0.001, 0.03)
    out = []
    for i in range(n):
        body = math.sin(2.0 * math.pi * 185.0 * i / RATE)
        out.append(0.55 * noise_env[i] * noise[i] + 0.5 * body_env[i] * body)
    return out


def hat(rng, decay):
    n = int((decay * 6 + 0.01) * RATE)
    noise = _highpassed_noise(rng, n, 2)
    env = _decay_env(n, 0.001, decay)
    return [a * b for a, b in zip(noise, env)]
