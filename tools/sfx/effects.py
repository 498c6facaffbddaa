"""Sound effects, one function per clip. Each returns (samples, is_loop)."""

import math

from synth import (RATE, Noise, adsr, attack, bandpass, bell, brass, coin, decay_env, glide, highpass, lowpass,
                   midi, mix_into, partial, samples, shape_env, silence, wood)


def put():
    """Launch: a soft airy whoosh with a faint rising body."""
    n = Noise(11)
    dur = 0.3
    air = bandpass(n.signal(dur), lambda t: 450 + 1500 * math.sin(math.pi * min(1.0, t / dur)) ** 2, q=1.6, stages=2)
    shape_env(air, [(0, 0), (0.07, 1.0), (0.16, 0.55), (dur, 0)])
    body = glide(170, 260, 0.12, 0.25, curve=0.7)
    adsr(body, 0.005, 0.0, 1.0, 0.1)
    out = silence(dur)
    mix_into(out, air)
    mix_into(out, body)
    return out, False


# Rising pentatonic steps for combos: C6 D6 E6 G6 A6.
COMBO_NOTES = [84, 86, 88, 91, 93]


def combo(step):
    """A chime per combo step; each step higher and a touch brighter."""
    f = midi(COMBO_NOTES[step])
    dur = 0.7
    out = silence(dur)
    mix_into(out, bell(f, dur, 1.0, decay=0.28))
    # A quick grace note a fourth below makes it sparkle rather than beep.
    mix_into(out, bell(f * 0.75, 0.3, 0.35, decay=0.08))
    mix_into(out, bell(f * 2, dur, 0.12 + 0.04 * step, decay=0.12), at=0.03)
    return out, False


def btn_click():
    """Bright, short button click."""
    n = Noise(21)
    dur = 0.07
    out = silence(dur)
    mix_into(out, partial(2350, dur, 0.8, 0.012))
    mix_into(out, partial(3900, dur, 0.3, 0.006))
    mix_into(out, decay_env(highpass(n.signal(0.01), 4000), 0.0015, 0.6))
    return attack(out, 0.0005), False


def ui_tap():
    """Softer, rounder tap for closing and declining."""
    dur = 0.1
    out = glide(1050, 620, dur, 0.9, curve=0.5)
    decay_env(out, 0.022)
    mix_into(out, wood(1500, 0.04, 0.25))
    return attack(out, 0.0008), False


def gold_get():
    """Coins landing: two bright coin pings and a little shimmer."""
    n = Noise(31)
    dur = 0.5
    out = silence(dur)
    mix_into(out, coin(midi(95), dur, 0.8, 0.16))          # B6
    mix_into(out, coin(midi(100), dur - 0.06, 1.0, 0.2), at=0.06)  # E7
    shimmer = highpass(n.signal(0.3), 7000)
    shape_env(shimmer, [(0, 0), (0.04, 0.12), (0.3, 0)])
    mix_into(out, shimmer, at=0.05)
    return out, False


def getd():
    """Green coins arrive: a quick glassy G-B-D arpeggio."""
    dur = 0.6
    out = silence(dur)
    for i, note in enumerate((91, 95, 98)):
        mix_into(out, bell(midi(note), dur - 0.05 * i, 0.7, decay=0.18,
                           ratios=((1, 1.0, 1.0), (2.0, 0.2, 0.6), (4.0, 0.12, 0.3))), at=0.045 * i)
    return out, False


def piece():
    """A prize chip: an upward bloop and a small bell."""
    dur = 0.35
    out = glide(480, 1250, 0.09, 0.8, curve=0.6)
    decay_env(out, 0.05)
    out += [0.0] * (samples(dur) - len(out))
    mix_into(out, bell(midi(91), dur - 0.05, 0.5, decay=0.1), at=0.05)
    return attack(out, 0.001), False


def get_award_wow():
    """Big reward: a sweeping arpeggio up into a shimmering chord."""
    n = Noise(41)
    dur = 1.5
    out = silence(dur)
    notes = (72, 76, 79, 84, 88, 91)
    for i, note in enumerate(notes):
        mix_into(out, bell(midi(note), 1.2, 0.55, decay=0.35), at=0.055 * i)
    t0 = 0.055 * len(notes)
    for note in (84, 88, 91, 96):
        tone = partial(midi(note), dur - t0, 0.18, 0.5)
        trem = [1 + 0.3 * math.sin(2 * math.pi * 7 * i / RATE) for i in range(len(tone))]
        mix_into(out, attack([a * b for a, b in zip(tone, trem)], 0.03), at=t0)
    sparkle = highpass(n.signal(0.9), 6500)
    shape_env(sparkle, [(0, 0), (0.1, 0.1), (0.9, 0)])
    mix_into(out, sparkle, at=t0)
    return out, False


def game_over_cartoon():
    """The sad cartoon horn: three falling steps and a long wobbling low note."""
    dur = 2.0
    out = silence(dur)
    steps = [(67, 0.0, 0.3), (66, 0.32, 0.3), (65, 0.64, 0.3), (64, 0.96, 0.95)]
    for i, (note, at, length) in enumerate(steps):
        last = i == len(steps) - 1
        tone = brass(midi(note - 12), length, 0.5, vibrato=0.03 if last else 0.0, bright=0.6)
        if last:
            # The last note dies away slowly, wobbling.
            shape_env(tone, [(0, 1), (length * 0.6, 0.9), (length, 0)])
        mix_into(out, lowpass(tone, 1800), at=at)
    return out, False


def win_sound():
    """Level up: a brass fanfare, ta-da-da-daaa over a held chord."""
    dur = 1.7
    out = silence(dur)
    for note, at, length in ((67, 0.0, 0.11), (72, 0.12, 0.11), (76, 0.24, 0.11), (79, 0.36, 1.1)):
        mix_into(out, brass(midi(note), length, 0.45, vibrato=0.012 if length > 0.5 else 0.0), at=at)
    for note in (60, 64, 67):
        mix_into(out, brass(midi(note), 1.1, 0.18, bright=0.4), at=0.36)
    mix_into(out, bell(midi(91), 1.0, 0.25, decay=0.3), at=0.36)
    return lowpass(out, 5000), False


def get_award():
    """Target reached: a quick bright flourish and a ringing chord."""
    dur = 1.2
    out = silence(dur)
    for i, note in enumerate((76, 79, 84)):
        mix_into(out, brass(midi(note), 0.12, 0.4), at=0.09 * i)
    for note in (84, 88):
        mix_into(out, brass(midi(note), 0.75, 0.28, vibrato=0.01), at=0.27)
        mix_into(out, bell(midi(note), 0.9, 0.3, decay=0.3), at=0.27)
    return lowpass(out, 5500), False


def open_box():
    """Award box: a lid pop, a rising sweep and a glittering chord."""
    n = Noise(51)
    dur = 1.0
    out = silence(dur)
    pop = lowpass(n.signal(0.05), 900)
    mix_into(out, decay_env(pop, 0.012, 1.6))
    mix_into(out, decay_env(glide(180, 90, 0.08, 0.6), 0.03))
    sweep = glide(700, 2300, 0.28, 0.25, curve=0.8, shape=[(1, 1.0), (2, 0.3)])
    adsr(sweep, 0.03, 0.0, 1.0, 0.08)
    mix_into(out, sweep, at=0.04)
    for i, note in enumerate((84, 88, 91)):
        mix_into(out, bell(midi(note), 0.65, 0.4, decay=0.25), at=0.3 + 0.03 * i)
    return out, False


def black_collision():
    """Two black cubes meet: a sharp crack over a dull thud."""
    n = Noise(61)
    dur = 0.5
    out = silence(dur)
    crack = highpass(n.signal(0.04), 2500)
    mix_into(out, decay_env(crack, 0.006, 1.4))
    thud = glide(120, 45, 0.3, 1.0, curve=0.4)
    mix_into(out, decay_env(thud, 0.09))
    crunch = lowpass(n.signal(0.25), 1400)
    mix_into(out, decay_env(crunch, 0.05, 0.8))
    return attack(out, 0.0005), False


def bomb():
    """Explosion: a crack, a rolling low rumble and a sub drop."""
    n = Noise(71)
    dur = 1.5
    out = silence(dur)
    rumble = lowpass(n.signal(dur), lambda t: 150 + 1500 * math.exp(-t / 0.15))
    mix_into(out, decay_env(rumble, 0.42, 2.2))
    mix_into(out, decay_env(highpass(n.signal(0.05), 2000), 0.01, 0.9))
    sub = glide(75, 28, 0.9, 1.0, curve=0.5)
    mix_into(out, decay_env(sub, 0.3))
    return attack(out, 0.0008), False


def hammer_show():
    """The hammer appears: a magical swell that rushes up and stops."""
    n = Noise(81)
    dur = 0.9
    air = bandpass(n.signal(dur), lambda t: 250 + 2200 * (t / dur) ** 1.6, q=2.5, stages=2)
    shape_env(air, [(0, 0), (0.65, 1.0), (0.78, 0.2), (dur, 0)])
    hum = glide(180, 520, 0.78, 0.35, curve=1.3, shape=[(1, 1.0), (2, 0.4), (3, 0.15)])
    trem = [1 + 0.4 * math.sin(2 * math.pi * 11 * i / RATE) for i in range(len(hum))]
    hum = [a * b for a, b in zip(hum, trem)]
    shape_env(hum, [(0, 0), (0.6, 1.0), (0.78, 0)])
    out = silence(dur)
    mix_into(out, air, gain=0.9)
    mix_into(out, hum)
    return out, False


def hammer_strike():
    """The hammer lands: a heavy thump, crunch and a short metallic ring."""
    n = Noise(91)
    dur = 1.1
    out = silence(dur)
    mix_into(out, decay_env(glide(95, 32, 0.6, 1.0, curve=0.4), 0.17))
    crunch = lowpass(n.signal(0.4), lambda t: 300 + 2200 * math.exp(-t / 0.05))
    mix_into(out, decay_env(crunch, 0.08, 1.6))
    ring = bell(190, dur, 0.4, decay=0.35,
                ratios=((1, 1.0, 1.0), (2.32, 0.6, 0.7), (4.25, 0.35, 0.45), (6.63, 0.2, 0.3)))
    mix_into(out, ring, at=0.005)
    return attack(out, 0.0008), False


def put_slots():
    """Slot lever: a run of ratchet clicks that speeds up, then a ding."""
    dur = 0.75
    out = silence(dur)
    t = 0.0
    gap = 0.075
    for _ in range(7):
        mix_into(out, wood(1900, 0.05, 0.55), at=t)
        mix_into(out, wood(950, 0.05, 0.3), at=t + 0.004)
        t += gap
        gap *= 0.82
    mix_into(out, bell(midi(88), dur - t - 0.02, 0.8, decay=0.22), at=t + 0.02)
    return out, False


def reel_stop():
    """A reel comes to rest: a solid clack."""
    n = Noise(101)
    dur = 0.2
    out = silence(dur)
    mix_into(out, wood(720, 0.1, 0.9))
    mix_into(out, decay_env(glide(160, 110, 0.1, 0.8), 0.03))
    mix_into(out, decay_env(lowpass(n.signal(0.02), 3000), 0.004, 0.7))
    return out, False


def add_award():
    """A payout: a bouncy ascending jingle finishing on a coin ping."""
    dur = 1.0
    out = silence(dur)
    for i, note in enumerate((84, 88, 91, 96)):
        mix_into(out, bell(midi(note), 0.45, 0.6, decay=0.14,
                           ratios=((1, 1.0, 1.0), (2.0, 0.3, 0.5), (3.0, 0.1, 0.3))), at=0.075 * i)
    mix_into(out, coin(midi(100), 0.6, 0.7, 0.22), at=0.32)
    mix_into(out, coin(midi(103), 0.5, 0.45, 0.18), at=0.4)
    return out, False


def wheel_coins():
    """The wheel pays coins: a short cascade of coin pings."""
    n = Noise(111)
    dur = 1.4
    out = silence(dur)
    t = 0.0
    notes = (91, 95, 98, 100, 103)
    while t < 0.9:
        note = notes[int(n.uniform(0, len(notes))) % len(notes)]
        mix_into(out, coin(midi(note), 0.4, 0.35 + 0.35 * (1 - t), 0.12), at=t)
        t += 0.035 + 0.06 * (t / 0.9) + n.uniform(0, 0.02)
    return out, False


def message():
    """Pop message: a gentle two-tone ping."""
    dur = 0.6
    out = silence(dur)
    mix_into(out, bell(midi(88), 0.5, 0.6, decay=0.16, ratios=((1, 1.0, 1.0), (2.0, 0.15, 0.5))))
    mix_into(out, bell(midi(93), 0.5, 0.7, decay=0.2, ratios=((1, 1.0, 1.0), (2.0, 0.15, 0.5))), at=0.09)
    return out, False


def wheel_spin_loop():
    """The prize wheel turning: pegs ticking evenly over a soft whirr (loops seamlessly)."""
    n = Noise(121)
    dur = 1.0
    out = silence(dur)
    ticks = 12
    for i in range(ticks):
        mix_into(out, wood(2100, 0.05, 0.6), at=i * dur / ticks, wrap=True)
        mix_into(out, wood(1300, 0.04, 0.25), at=i * dur / ticks + 0.003, wrap=True)
    whirr = bandpass(n.signal(dur), 700, q=1.0, passes=2, stages=2)
    mix_into(out, whirr, gain=0.12)
    return out, True


def slots_reel_loop():
    """The reels spinning: a mechanical whirr pulsing with the symbols passing (loops seamlessly)."""
    n = Noise(131)
    dur = 1.0
    base = bandpass(n.signal(dur), 900, q=1.5, passes=2, stages=2)
    pulses = 16  # whole pulses per loop, so the modulation joins up
    out = [v * (0.55 + 0.45 * math.sin(2 * math.pi * pulses * i / len(base))) ** 2 for i, v in enumerate(base)]
    for i in range(pulses):
        mix_into(out, wood(1600, 0.03, 0.35), at=i * dur / pulses, wrap=True)
    hum = partial(110, dur, 0.08)  # 110 whole cycles in one second
    mix_into(out, hum)
    return out, True


# name -> (function, loudness trim). Names are the clips' file names.
EFFECTS = {
    "put": (put, 0.8),
    "combo00": (lambda: combo(0), 0.9),
    "combo01": (lambda: combo(1), 0.9),
    "combo02": (lambda: combo(2), 0.9),
    "combo03": (lambda: combo(3), 0.9),
    "combo04": (lambda: combo(4), 0.9),
    "btn_click": (btn_click, 0.75),
    "UiTap": (ui_tap, 0.75),
    "gold_get": (gold_get, 0.8),
    "Getd": (getd, 0.8),
    "piece": (piece, 0.8),
    "getAwardWow": (get_award_wow, 1.0),
    "game_over_cartoon": (game_over_cartoon, 1.0),
    "WinSound": (win_sound, 1.0),
    "getAward": (get_award, 1.0),
    "openBox": (open_box, 0.95),
    "blackCollision": (black_collision, 1.0),
    "bomb": (bomb, 1.1),
    "polygon_explosion_blackhole2": (hammer_show, 0.9),
    "polygon_explosion_fireball3": (hammer_strike, 1.1),
    "putslots": (put_slots, 0.85),
    "marvisk_main_lkmn1e": (reel_stop, 0.85),
    "addAward": (add_award, 0.9),
    "marvisk_loading_lh1ql351": (wheel_coins, 0.85),
    "message": (message, 0.8),
    "wheel_spin_loop": (wheel_spin_loop, 0.7),
    "slots_reel_loop": (slots_reel_loop, 0.7),
}
