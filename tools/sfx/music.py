"""Looping music tracks. Every note is mixed into a circular buffer, so tails that ring
past the end continue at the start and the loop point cannot be heard."""

from synth import (RATE, Noise, bass, bell, clap, hat, kick, midi, mix_into, pad, pluck, shaker, soft_keys,
                   square_lead)


class Track:
    def __init__(self, bpm, bars, beats_per_bar=4):
        # A whole number of samples per beat keeps every bar the same length.
        self.beat_samples = int(round(RATE * 60.0 / bpm))
        self.beat = self.beat_samples / RATE
        self.bar = self.beat * beats_per_bar
        self.length = bars * beats_per_bar * self.beat_samples
        self.out = [0.0] * self.length

    def at(self, bar, beat):
        return bar * self.bar + beat * self.beat

    def add(self, sig, bar, beat, gain=1.0):
        mix_into(self.out, sig, at=self.at(bar, beat), gain=gain, wrap=True)


# Chords as MIDI notes, lowest first.
C, Am, F, G, Dm, Em = ([60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62], [50, 53, 57], [52, 55, 59])


def mybgm():
    """Main game music: an easy 90 bpm C-major loop of soft keys, bass, a mallet tune and a shaker."""
    t = Track(bpm=90, bars=8)
    noise = Noise(1001)
    chords = [C, Am, F, G, C, Am, Dm, G]
    roots = [48, 45, 41, 43, 48, 45, 38, 43]
    # Melody per bar: (beat, MIDI note, length in beats); pentatonic, unhurried.
    melody = [
        [(0, 76, 1.5), (1.5, 79, 0.5), (2, 81, 1), (3, 79, 1)],
        [(0, 76, 1), (1, 72, 1), (2, 74, 2)],
        [(0, 72, 1.5), (1.5, 74, 0.5), (2, 76, 1), (3, 74, 0.5), (3.5, 72, 0.5)],
        [(0, 74, 2), (2, 67, 1), (3, 71, 1)],
        [(0, 76, 1.5), (1.5, 79, 0.5), (2, 84, 1), (3, 81, 1)],
        [(0, 79, 1), (1, 76, 1), (2, 72, 1.5), (3.5, 76, 0.5)],
        [(0, 74, 1), (1, 77, 1), (2, 76, 1), (3, 74, 1)],
        [(0, 71, 1.5), (1.5, 74, 0.5), (2, 79, 2)],
    ]
    for bar in range(8):
        for beat in (0, 2):
            for note in chords[bar]:
                t.add(soft_keys(midi(note), t.beat * 2.6, 0.13, decay=1.1), bar, beat)
        for note in chords[bar]:
            t.add(pad(midi(note), t.bar + 0.4, 0.05), bar, 0)
        t.add(bass(midi(roots[bar]), t.beat * 1.8, 0.36, decay=0.7), bar, 0)
        t.add(bass(midi(roots[bar] + 7), t.beat * 0.9, 0.3, decay=0.4), bar, 2.5)
        for beat, note, length in melody[bar]:
            t.add(pluck(midi(note), t.beat * length + 0.35, 0.32, decay=0.3 + 0.12 * length), bar, beat)
        for eighth in range(8):
            t.add(shaker(noise, 0.08, 0.05 if eighth % 2 else 0.025), bar, eighth * 0.5)
        t.add(kick(0.22, 0.16), bar, 0)
        t.add(kick(0.22, 0.1), bar, 2)
    return t.out


def spinbgm():
    """Prize wheel music: a bright 124 bpm G-major loop with arpeggios and a four-on-the-floor beat."""
    t = Track(bpm=124, bars=8)
    noise = Noise(2002)
    chords = [[n + 12 for n in c] for c in (G, G, Em, Em, [48, 52, 55], [48, 52, 55], [50, 54, 57], [50, 54, 57])]
    roots = [43, 43, 40, 40, 36, 36, 38, 38]
    for bar in range(8):
        chord = chords[bar]
        arp = [chord[0], chord[1], chord[2], chord[0] + 12, chord[2], chord[1], chord[0] + 12, chord[1]]
        for i, note in enumerate(arp):
            t.add(square_lead(midi(note + 12), t.beat * 0.6, 0.13, decay=0.12), bar, i * 0.5)
        for beat in range(4):
            t.add(kick(0.2, 0.55), bar, beat)
            t.add(hat(noise, 0.05, 0.12), bar, beat + 0.5)
            t.add(bass(midi(roots[bar]), t.beat * 0.45, 0.4, decay=0.18), bar, beat + 0.5)
        t.add(clap(noise, 0.16, 0.22), bar, 1)
        t.add(clap(noise, 0.16, 0.22), bar, 3)
        # A little bell hook every other bar.
        if bar % 2 == 0:
            for i, note in enumerate((chord[2] + 12, chord[1] + 12, chord[0] + 12)):
                t.add(bell(midi(note + 12), 0.6, 0.12, decay=0.2), bar, 2 + i * 0.5)
    return t.out


def slot_music():
    """Slot machine music: a swinging 128 bpm lounge loop, ii-V-I-vi with a walking bass and bells."""
    t = Track(bpm=128, bars=8)
    noise = Noise(3003)
    chords = [[62, 65, 69, 72], [55, 59, 65, 69], [60, 64, 67, 71], [57, 61, 64, 67]] * 2
    walks = [[38, 41, 45, 44], [43, 47, 50, 49], [48, 52, 55, 56], [45, 49, 52, 50]] * 2
    swing = 0.16
    for bar in range(8):
        for beat, length in ((0, 1.4), (1.5 + swing, 0.5), (2.5 + swing, 1.2)):
            for note in chords[bar]:
                t.add(soft_keys(midi(note), t.beat * length + 0.1, 0.09, decay=0.5), bar, beat)
        for beat, note in enumerate(walks[bar]):
            t.add(bass(midi(note), t.beat * 0.9, 0.5, decay=0.3), bar, beat)
        for beat in range(4):
            t.add(hat(noise, 0.06, 0.1, tone=0.7), bar, beat)
            t.add(hat(noise, 0.04, 0.07, tone=0.9), bar, beat + 0.5 + swing)
        t.add(kick(0.2, 0.4), bar, 0)
        t.add(kick(0.2, 0.3), bar, 2)
        t.add(clap(noise, 0.14, 0.12), bar, 1)
        t.add(clap(noise, 0.14, 0.12), bar, 3)
        # Bell riff: a call on odd bars and an answer on even ones.
        riff = [(0, 84), (0.5 + swing, 86), (1, 88)] if bar % 2 == 0 else [(2, 91), (2.5 + swing, 88), (3, 84)]
        top = chords[bar][-1] + 12
        for beat, note in riff:
            t.add(bell(midi(min(note, top + 5)), 0.5, 0.14, decay=0.18), bar, beat)
    return t.out


# name -> (function, target RMS)
MUSIC = {
    "mybgm": (mybgm, 0.16),
    "spinbgm": (spinbgm, 0.17),
    "marvisk_main_spuwe6y": (slot_music, 0.17),
}
