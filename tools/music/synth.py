"""A tiny loop synthesizer: every voice and effect wraps around the loop end,
so the rendered buffer repeats without a seam."""

import math

RATE = 44100
TABLE_BITS = 13
TABLE_SIZE = 1 << TABLE_BITS
TABLE_MASK = TABLE_SIZE - 1


def midi_freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def harmonic_table(amps):
    """One cycle of a sum of sine harmonics, scaled to a peak of 1."""
    table = []
    for i in range(TABLE_SIZE):
        x = 2.0 * math.pi * i / TABLE_SIZE
        table.append(sum(a * math.sin((k + 1) * x) for k, a in enumerate(amps)))
    peak = max(abs(v) for v in table)
    return [v / peak for v in table]


class Loop:
    """A stereo circular buffer of a fixed number of samples."""

    def __init__(self, length):
        self.length = length
        self.left = [0.0] * length
        self.right = [0.0] * length

    def add(self, start, samples, gain_l, gain_r):
        """Mix a mono sound in at `start`, wrapping whatever runs past the end."""
        n = self.length
        pos = start % n
        done = 0
        total = len(samples)
        while done < total:
            count = min(total - done, n - pos)
            chunk = samples[done:done + count]
            end = pos + count
            if gain_l:
                self.left[pos:end] = [a + gain_l * b for a, b in zip(self.left[pos:end], chunk)]
            if gain_r:
                self.right[pos:end] = [a + gain_r * b for a, b in zip(self.right[pos:end], chunk)]
            done += count
            pos = 0

    def mix(self, other, gain=1.0):
        self.left = [a + gain * b for a, b in zip(self.left, other.left)]
        self.right = [a + gain * b for a, b in zip(self.right, other.right)]


def pan_gains(pan):
    """Equal-power pan: -1 is hard left, +1 hard right."""
    angle = (pan + 1.0) * math.pi / 4.0
    return math.cos(angle), math.sin(angle)


def tone(freq, gate, layers, attack=0.004, release=0.2, detune_cents=0.0):
    """A note from wavetable layers, each (table, amplitude, decay seconds or None).

    The attack and release are raised-cosine ramps so nothing starts or stops
    with a step."""
    freq *= 2.0 ** (detune_cents / 1200.0)
    gate_n = max(1, int(gate * RATE))
    rel_n = max(1, int(release * RATE))
    total = gate_n + rel_n
    att_n = max(1, int(attack * RATE))
    inc = freq * TABLE_SIZE / RATE

    out = [0.0] * total
    for table, amp, decay in layers:
        step = math.exp(-1.0 / (decay * RATE)) if decay else 1.0
        env = amp
        phase = 0.0
        for i in range(total):
            out[i] += env * table[int(phase) & TABLE_MASK]
            phase += inc
            env *= step

    for i in range(min(att_n, total)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / att_n)
    for i in range(rel_n):
        out[gate_n + i] *= 0.5 + 0.5 * math.cos(math.pi * (i + 1) / rel_n)
    return out


def circular_shift(samples, delay):
    """samples delayed by `delay`, wrapping around the loop."""
    delay %= len(samples)
    if delay == 0:
        return list(samples)
    return samples[-delay:] + samples[:-delay]


def echo(loop, taps):
    """Multi-tap echo, taps as (delay seconds, gain left, gain right)."""
    out = Loop(loop.length)
    mono = [0.5 * (a + b) for a, b in zip(loop.left, loop.right)]
    for seconds, gain_l, gain_r in taps:
        shifted = circular_shift(mono, int(seconds * RATE))
        out.add(0, shifted, gain_l, gain_r)
    return out


def _comb(x, delay, feedback):
    y = list(x)
    for s in range(delay, len(y), delay):
        y[s:s + delay] = [a + feedback * b for a, b in zip(y[s:s + delay], y[s - delay:s])]
    return y


def _allpass(x, delay, g):
    y = [-g * v for v in x[:delay]]
    for s in range(delay, len(x), delay):
        y.extend(-g * a + b + g * c for a, b, c in zip(x[s:s + delay], x[s - delay:s], y[s - delay:s]))
    return y


def _lowpass(x, coeff):
    y = []
    state = 0.0
    for v in x:
        state += coeff * (v - state)
        y.append(state)
    return y


COMBS = (1557, 1617, 1491, 1422)
ALLPASSES = (556, 225)


def reverb_channel(x, spread, feedback=0.78, tone_coeff=0.35, warmup_seconds=4.0):
    """Schroeder reverb, made circular by first running over the loop's tail."""
    warm = min(len(x), int(warmup_seconds * RATE))
    ext = x[-warm:] + x
    ext = _lowpass(ext, tone_coeff)
    wet = [0.0] * len(ext)
    for d in COMBS:
        c = _comb(ext, d + spread, feedback)
        wet = [a + b for a, b in zip(wet, c)]
    for d in ALLPASSES:
        wet = _allpass(wet, d + spread, 0.5)
    return [0.25 * v for v in wet[warm:]]


def reverb(loop):
    out = Loop(loop.length)
    out.left = reverb_channel(loop.left, 0)
    out.right = reverb_channel(loop.right, 23)
    return out
