"""Small synthesis kit for the clip generator: oscillators, envelopes, filters, mixing.

Signals are plain lists of floats at RATE samples per second, nominally in -1..1.
Everything is deterministic: noise comes from a seeded generator of our own.
"""

import math

RATE = 22050
TAU = 2.0 * math.pi


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def midi(note):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


class Noise:
    """xorshift32 white noise in -1..1; the same seed always gives the same sound."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 1) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * (self.next() * 0.5 + 0.5)

    def signal(self, seconds):
        return [self.next() for _ in range(samples(seconds))]


# --- oscillators -----------------------------------------------------------------

def partial(freq, seconds, amp=1.0, decay=None, phase=0.0):
    """A sine at a fixed frequency, optionally decaying exponentially (time constant in s).
    Uses the two-term recurrence instead of a sin() per sample."""
    n = samples(seconds)
    out = [0.0] * n
    if freq <= 0 or freq >= RATE / 2 or n == 0:
        return out
    w = TAU * freq / RATE
    k = 2.0 * math.cos(w)
    y1 = math.sin(phase - w)
    y2 = math.sin(phase - 2 * w)
    g = amp
    mul = math.exp(-1.0 / (decay * RATE)) if decay else 1.0
    for i in range(n):
        y = k * y1 - y2
        y2, y1 = y1, y
        out[i] = y * g
        g *= mul
    return out


def glide(f0, f1, seconds, amp=1.0, curve=1.0, vibrato=0.0, vib_rate=5.5, shape=None):
    """A sine whose frequency moves from f0 to f1 (curve > 1 lingers near f0).
    `shape` may be a list of (harmonic, amplitude) pairs for a richer tone."""
    n = samples(seconds)
    out = [0.0] * n
    shape = shape or [(1, 1.0)]
    phase = 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 + (f1 - f0) * (t ** curve)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * vib_rate * i / RATE)
        phase += TAU * f / RATE
        v = 0.0
        for h, a in shape:
            if f * h < RATE / 2:
                v += a * math.sin(phase * h)
        out[i] = v * amp
    return out


def bell(freq, seconds, amp=1.0, decay=0.6, ratios=((1, 1.0, 1.0), (2.0, 0.35, 0.5), (3.01, 0.15, 0.35),
                                                     (4.2, 0.08, 0.25))):
    """Struck tone: each (ratio, amplitude, decay factor) partial dies away on its own."""
    out = [0.0] * samples(seconds)
    for r, a, d in ratios:
        mix_into(out, partial(freq * r, seconds, amp * a, decay * d))
    return attack(out, 0.002)


def coin(freq, seconds, amp=1.0, decay=0.25):
    """Small struck metal: inharmonic partials, bright and short."""
    return bell(freq, seconds, amp, decay, ((1, 1.0, 1.0), (2.76, 0.45, 0.6), (5.40, 0.25, 0.35), (8.93, 0.1, 0.2)))


def brass(freq, seconds, amp=1.0, vibrato=0.0, bright=1.0):
    """Buzzy horn-like tone: harmonics falling off with a swell in brightness."""
    n = samples(seconds)
    out = [0.0] * n
    harmonics = [(h, (1.0 / h) ** (1.6 - 0.5 * bright)) for h in range(1, 9)]
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + vibrato * min(1.0, t / 0.25) * math.sin(TAU * 5.2 * t))
        phase += TAU * f / RATE
        # Brightness opens over the first 60 ms, like a player blowing into the note.
        open_ = min(1.0, t / 0.06)
        v = 0.0
        for h, a in harmonics:
            if f * h < RATE / 2:
                v += a * (open_ ** (h * 0.3)) * math.sin(phase * h)
        out[i] = v * amp
    return adsr(out, 0.02, 0.08, 0.8, 0.08)


def soft_keys(freq, seconds, amp=1.0, decay=1.2):
    """Mellow electric-piano-like tone for chords."""
    out = [0.0] * samples(seconds)
    mix_into(out, partial(freq, seconds, amp, decay))
    mix_into(out, partial(freq * 2, seconds, amp * 0.22, decay * 0.45))
    mix_into(out, partial(freq * 3, seconds, amp * 0.06, decay * 0.3))
    mix_into(out, partial(freq * 1.003, seconds, amp * 0.3, decay))  # slow beating warms it
    return adsr(out, 0.012, 0.0, 1.0, 0.12)


def pad(freq, seconds, amp=1.0):
    """Slow-breathing sustained tone that fills the space between chord hits."""
    out = [0.0] * samples(seconds)
    mix_into(out, partial(freq, seconds, amp))
    mix_into(out, partial(freq * 1.004, seconds, amp * 0.7))
    mix_into(out, partial(freq * 2.002, seconds, amp * 0.15))
    return adsr(out, min(0.4, seconds / 3), 0.0, 1.0, min(0.6, seconds / 2))


def pluck(freq, seconds, amp=1.0, decay=0.35):
    """Marimba-ish mallet note for melodies."""
    out = [0.0] * samples(seconds)
    mix_into(out, partial(freq, seconds, amp, decay))
    mix_into(out, partial(freq * 3.9, seconds, amp * 0.18, decay * 0.15))
    mix_into(out, partial(freq * 9.2, seconds, amp * 0.05, decay * 0.05))
    return adsr(out, 0.003, 0.0, 1.0, 0.05)


def square_lead(freq, seconds, amp=1.0, decay=0.25):
    """Chiptune-ish lead: odd harmonics, decaying."""
    out = [0.0] * samples(seconds)
    for h in (1, 3, 5, 7):
        mix_into(out, partial(freq * h, seconds, amp / h * (0.9 ** h), decay * (1.2 - 0.1 * h)))
    return adsr(out, 0.004, 0.0, 1.0, 0.04)


def bass(freq, seconds, amp=1.0, decay=0.5):
    out = [0.0] * samples(seconds)
    mix_into(out, partial(freq, seconds, amp, decay))
    mix_into(out, partial(freq * 2, seconds, amp * 0.3, decay * 0.5))
    mix_into(out, partial(freq * 3, seconds, amp * 0.1, decay * 0.3))
    return adsr(out, 0.006, 0.0, 1.0, 0.06)


def kick(seconds=0.25, amp=1.0, f0=110.0, f1=42.0):
    out = glide(f0, f1, seconds, amp, curve=0.35)
    return decay_env(attack(out, 0.002), 0.09)


def hat(noise, seconds=0.05, amp=0.3, tone=0.8):
    return decay_env(highpass(noise.signal(seconds), 5000.0 * tone), seconds / 4, amp)


def shaker(noise, seconds=0.09, amp=0.2):
    sig = highpass(lowpass(noise.signal(seconds), 9000.0), 4500.0)
    return adsr(sig, seconds * 0.35, 0.0, 1.0, seconds * 0.6, amp)


def clap(noise, seconds=0.18, amp=0.5):
    body = bandpass(noise.signal(seconds), 1500.0, 1.5)
    env = []
    for i in range(len(body)):
        t = i / RATE
        bursts = sum(math.exp(-(t - b) / 0.006) for b in (0.0, 0.011, 0.022) if t >= b)
        env.append(0.5 * bursts + math.exp(-t / 0.05))
    return [b * e * amp for b, e in zip(body, env)]


def wood(freq, seconds=0.08, amp=1.0):
    """Woodblock click."""
    out = partial(freq, seconds, amp, 0.018)
    mix_into(out, partial(freq * 2.52, seconds, amp * 0.4, 0.008))
    return attack(out, 0.0008)


# --- envelopes -------------------------------------------------------------------

def attack(sig, seconds):
    n = min(len(sig), max(1, samples(seconds)))
    for i in range(n):
        sig[i] *= i / n
    return sig


def fade_out(sig, seconds):
    n = min(len(sig), max(1, samples(seconds)))
    L = len(sig)
    for i in range(n):
        sig[L - 1 - i] *= i / n
    return sig


def decay_env(sig, tau, amp=1.0):
    g = amp
    mul = math.exp(-1.0 / (tau * RATE))
    for i in range(len(sig)):
        sig[i] *= g
        g *= mul
    return sig


def adsr(sig, a, d, s, r, amp=1.0):
    """Attack, decay to sustain level s, release over the last r seconds."""
    n = len(sig)
    na, nd, nr = samples(a), samples(d), samples(r)
    for i in range(n):
        if i < na:
            g = i / max(1, na)
        elif i < na + nd:
            g = 1.0 - (1.0 - s) * (i - na) / max(1, nd)
        else:
            g = s
        if i >= n - nr:
            g *= (n - i) / max(1, nr)
        sig[i] *= g * amp
    return sig


def shape_env(sig, points):
    """Piecewise-linear gain through (time, gain) points."""
    pts = [(samples(t), g) for t, g in points]
    j = 0
    for i in range(len(sig)):
        while j + 1 < len(pts) - 1 and i >= pts[j + 1][0]:
            j += 1
        (x0, g0), (x1, g1) = pts[j], pts[min(j + 1, len(pts) - 1)]
        if i <= x0:
            g = g0
        elif i >= x1:
            g = g1
        else:
            g = g0 + (g1 - g0) * (i - x0) / (x1 - x0)
        sig[i] *= g
    return sig


# --- filters ---------------------------------------------------------------------

def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff may be a number or a function of time in seconds."""
    out = [0.0] * len(sig)
    y = 0.0
    fixed = not callable(cutoff)
    a = 1.0 - math.exp(-TAU * cutoff / RATE) if fixed else 0.0
    for i, x in enumerate(sig):
        if not fixed:
            a = 1.0 - math.exp(-TAU * cutoff(i / RATE) / RATE)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def bandpass(sig, centre, q=1.0, passes=1, stages=1):
    """State-variable band-pass; centre may vary with time (a function of seconds).
    More stages cascade the filter for steeper sides (airy rather than hissy noise).
    With passes=2 the signal is treated as periodic and the second pass kept, so a
    looped input gives a seamlessly looping output."""
    for _ in range(stages):
        sig = _svf_band(sig, centre, q, passes)
    return sig


def _svf_band(sig, centre, q, passes):
    out = [0.0] * len(sig)
    low = band = 0.0
    damp = 1.0 / q
    fixed = not callable(centre)
    f = 2.0 * math.sin(math.pi * min(centre, RATE / 6) / RATE) if fixed else 0.0
    for _ in range(passes):
        for i, x in enumerate(sig):
            if not fixed:
                f = 2.0 * math.sin(math.pi * min(centre(i / RATE), RATE / 6) / RATE)
            low += f * band
            high = x - low - damp * band
            band += f * high
            out[i] = band
    return out


# --- mixing ----------------------------------------------------------------------

def mix_into(dst, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dst starting at `at` seconds; with wrap, what runs past the end
    continues from the start (for seamless loops)."""
    start = samples(at)
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain
    return dst


def scale(sig, gain):
    return [v * gain for v in sig]


def peak(sig):
    return max((abs(v) for v in sig), default=0.0)


def loudest_rms(sig, window=0.05):
    """RMS of the loudest window: a rough short-term loudness that treats clicks and
    long sounds alike."""
    w = max(1, samples(window))
    if len(sig) <= w:
        return math.sqrt(sum(v * v for v in sig) / max(1, len(sig)))
    acc = sum(v * v for v in sig[:w])
    best = acc
    for i in range(w, len(sig)):
        acc += sig[i] * sig[i] - sig[i - w] * sig[i - w]
        best = max(best, acc)
    return math.sqrt(max(0.0, best) / w)


def normalise(sig, target_rms, max_peak=0.89, window=0.05):
    level = loudest_rms(sig, window)
    if level <= 0:
        return sig
    g = target_rms / level
    p = peak(sig)
    if p * g > max_peak:
        g = max_peak / p
    return scale(sig, g)
