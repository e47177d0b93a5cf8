"""Sound effects and music, synthesised from notes and envelopes.

Everything is 44.1 kHz mono float arrays until it is written as 16-bit WAV.
Music is rendered as a loop: a whole number of bars, with note tails that run
past the end wrapped round to the start, so the last sample leads straight
into the first. The loop ends on a short fade to silence and starts from
silence, so a player that leaves a small gap at the seam (MP3 decoders pad the
stream) produces no click either.
"""

import math
import random
import wave

import numpy as np

RATE = 44100
PEAK = 10 ** (-3.0 / 20)   # -3 dBFS leaves room for MP3 overshoot under -1 dBFS


def _t(n):
    return np.arange(n) / RATE


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def adsr(n, a, d, s, r):
    """Attack, decay, sustain level and release (seconds); ends exactly at 0."""
    env = np.full(n, s, dtype=np.float64)
    na, nd, nr = int(a * RATE), int(d * RATE), int(r * RATE)
    na = max(1, min(na, n))
    env[:na] = np.linspace(0, 1, na, endpoint=False)
    nd = min(nd, n - na)
    if nd > 0:
        env[na:na + nd] = np.linspace(1, s, nd, endpoint=False)
    nr = min(nr, n)
    if nr > 0:
        env[n - nr:] *= np.linspace(1, 0, nr)
    env[-1] = 0.0
    return env


def _noise(rng, n):
    return rng.standard_normal(n)


# -- instruments -------------------------------------------------------------------

def tone(freq, dur, kind="sine", a=0.005, d=0.1, s=0.7, r=0.08, vib=0.0, bright=1.0):
    n = max(2, int(dur * RATE))
    t = _t(n)
    phase = 2 * np.pi * freq * t
    if vib:
        phase += (vib * freq / 5.5) * np.sin(2 * np.pi * 5.5 * t) * np.minimum(1, t / 0.25)
    if kind == "sine":
        w = np.sin(phase)
    elif kind == "tri":
        w = 2 / np.pi * np.arcsin(np.sin(phase))
    elif kind == "pulse":
        # a soft pulse: a few odd and even harmonics, rolled off
        w = sum(np.sin(k * phase) * (bright / k) ** 1.3 * (1 if k % 2 else 0.5)
                for k in range(1, 8))
        w /= 1.6
    elif kind == "bell":
        w = (np.sin(phase + 1.8 * np.exp(-t * 6) * np.sin(3.5 * phase)) +
             0.3 * np.sin(2 * phase) * np.exp(-t * 4))
    elif kind == "pluck":
        w = (np.sin(phase) + 0.5 * np.sin(2 * phase) * np.exp(-t * 8) +
             0.25 * np.sin(3 * phase) * np.exp(-t * 12))
    elif kind == "organ":
        w = np.sin(phase) + 0.4 * np.sin(2 * phase) + 0.2 * np.sin(3 * phase)
        w /= 1.4
    else:
        raise ValueError(kind)
    return w * adsr(n, a, d, s, r)


def kick(dur=0.32):
    n = int(dur * RATE)
    t = _t(n)
    f = 45 + 90 * np.exp(-t * 30)
    ph = 2 * np.pi * np.cumsum(f) / RATE
    return np.sin(ph) * np.exp(-t * 9) * adsr(n, 0.002, 0, 1, 0.02)


def snare(rng, dur=0.2):
    n = int(dur * RATE)
    t = _t(n)
    body = np.sin(2 * np.pi * 190 * t) * np.exp(-t * 25)
    hiss = np.diff(_noise(rng, n + 1)) * 0.5 * np.exp(-t * 18)
    return (0.6 * body + 0.5 * hiss) * adsr(n, 0.001, 0, 1, 0.02)


def hat(rng, dur=0.06, open_=False):
    n = int((0.2 if open_ else dur) * RATE)
    t = _t(n)
    x = np.diff(np.diff(_noise(rng, n + 2))) * 0.25
    return x * np.exp(-t * (14 if open_ else 60)) * adsr(n, 0.001, 0, 1, 0.01)


def shaker(rng, dur=0.09):
    n = int(dur * RATE)
    t = _t(n)
    x = np.diff(_noise(rng, n + 1)) * 0.3
    env = np.sin(np.pi * np.minimum(1, t / dur)) ** 2
    return x * env


# -- loop rendering ------------------------------------------------------------------

class Loop:
    """A mono loop buffer in which sounds wrap round from the end to the start."""

    def __init__(self, bpm, bars, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.n = int(round(bars * beats_per_bar * self.beat * RATE))
        self.buf = np.zeros(self.n)

    def add(self, beat_pos, sound, gain=1.0):
        start = int(round(beat_pos * self.beat * RATE)) % self.n
        idx = (start + np.arange(len(sound))) % self.n
        np.add.at(self.buf, idx, sound * gain)

    def finish(self):
        x = self.buf.copy()
        # soft saturation glues the mix, then the seam: fade in and out of silence
        x = np.tanh(x * 0.9)
        fin, fout = int(0.004 * RATE), int(0.045 * RATE)
        x[:fin] *= np.linspace(0, 1, fin) ** 2
        x[-fout:] *= np.cos(np.linspace(0, np.pi / 2, fout)) ** 2
        x[-1] = 0.0
        x[0] = 0.0
        return normalise(x)


def normalise(x, peak=PEAK):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def chord_tones(root, quality):
    return [root + i for i in {"maj": (0, 4, 7), "min": (0, 3, 7), "maj7": (0, 4, 7, 11),
                               "min7": (0, 3, 7, 10), "dom7": (0, 4, 7, 10),
                               "sus": (0, 5, 7)}[quality]]


def melody(rng, chords, scale, low, high, rhythms, motif_every=2):
    """Notes (beat, length, midi) over a chord list of one chord per bar.

    Strong beats take chord tones, weak ones step through the scale; every
    motif_every bars the rhythm of the previous phrase returns, so the tune has
    shape instead of wandering.
    """
    notes = []
    prev = (low + high) // 2
    phrase = []
    for bar, (root, quality) in enumerate(chords):
        if bar % motif_every == 0 or not phrase:
            rhythm = rng.choice(rhythms)
            phrase = rhythm
        else:
            rhythm = phrase
        tones = chord_tones(root, quality)
        beat = 0.0
        for length in rhythm:
            if length < 0:          # a rest
                beat += -length
                continue
            strong = abs(beat - round(beat)) < 1e-6
            if strong:
                cands = [m for m in range(low, high + 1) if (m - tones[0]) % 12 in
                         [(x - tones[0]) % 12 for x in tones]]
            else:
                cands = [m for m in range(low, high + 1) if m % 12 in scale]
            cands.sort(key=lambda m: (abs(m - prev) + rng.random() * 2.5))
            pick = cands[0] if abs(cands[0] - prev) > 0 or len(cands) == 1 else cands[1]
            if rng.random() < 0.3 and len(cands) > 2:
                pick = cands[2]
            notes.append((bar * 4 + beat, length, pick))
            prev = pick
            beat += length
    return notes


# -- the three tracks ------------------------------------------------------------------

def track_main():
    """Level music: bright and bouncy, F major, 126 bpm, 24 bars."""
    rng = random.Random(101)
    nrng = np.random.default_rng(101)
    loop = Loop(126, 24)
    F, Bb, C, Dm, Gm, Am = 53, 58, 48, 50, 55, 57
    prog = [(F, "maj"), (Dm, "min"), (Bb, "maj"), (C, "maj")] * 2 + \
           [(Bb, "maj"), (C, "maj"), (Am, "min"), (Dm, "min"), (Gm, "min"), (C, "dom7"),
            (F, "maj"), (C, "maj")] + \
           [(F, "maj"), (Dm, "min"), (Bb, "maj"), (C, "maj")] + [(Bb, "maj"), (C, "dom7"),
                                                                  (F, "maj"), (F, "maj")]
    scale = [5, 7, 9, 10, 0, 2, 4]
    rhythms = [[1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1], [1.5, 0.5, 1, -1],
               [0.5, 0.5, 0.5, 0.5, 2]]
    for beat, length, m in melody(rng, prog, scale, 72, 86, rhythms):
        loop.add(beat, tone(midi_hz(m), length * loop.beat * 0.92, "pulse", 0.008, 0.12, 0.55,
                            0.06, vib=0.004, bright=0.8), 0.22)
    for bar, (root, q) in enumerate(prog):
        b = bar * 4
        for k, step in enumerate((0, 1.5, 2, 3, 3.5)):
            note = root - 12 + (7 if k == 3 else 0)
            loop.add(b + step, tone(midi_hz(note), 0.38 * loop.beat * 2, "pluck", 0.003, 0.15,
                                    0.4, 0.05), 0.38)
        for step in (0.5, 1.5, 2.5, 3.5):
            for m in chord_tones(root + 12, q)[:3]:
                loop.add(b + step, tone(midi_hz(m), 0.2, "organ", 0.004, 0.08, 0.3, 0.05),
                         0.06)
        for step in (0, 2):
            loop.add(b + step, kick(), 0.5)
        for step in (1, 3):
            loop.add(b + step, snare(nrng), 0.3)
        for k in range(8):
            loop.add(b + k * 0.5, hat(nrng), 0.14 if k % 2 else 0.08)
    return loop.finish()


def track_menu():
    """Menu music: a sneaky spy shuffle in D minor, 104 bpm, 16 bars."""
    rng = random.Random(202)
    nrng = np.random.default_rng(202)
    loop = Loop(104, 16)
    Dm, Gm, A, Bb, E = 50, 55, 57, 58, 52
    prog = [(Dm, "min7"), (Dm, "min7"), (Gm, "min7"), (Dm, "min7"), (Bb, "maj7"), (A, "dom7"),
            (Dm, "min7"), (A, "dom7")] * 2
    scale = [2, 4, 5, 7, 9, 10, 1]
    rhythms = [[-1, 0.5, 0.5, 1, 1], [0.75, 0.25, 0.5, 0.5, -2], [-0.5, 0.5, 0.5, 0.5, 1, 1],
               [1, -0.5, 0.5, 2]]
    for beat, length, m in melody(rng, prog, scale, 69, 81, rhythms):
        loop.add(beat, tone(midi_hz(m), length * loop.beat * 0.9, "bell", 0.004, 0.3, 0.35,
                            0.1), 0.28)
    walk = [0, 3, 5, 7, 10, 7, 5, 3]
    for bar, (root, q) in enumerate(prog):
        b = bar * 4
        for k in range(4):
            off = walk[(bar % 2) * 4 + k] if q != "dom7" else [0, 4, 7, 10][k]
            loop.add(b + k, tone(midi_hz(root - 12 + off), loop.beat * 0.85, "pluck", 0.004,
                                 0.2, 0.5, 0.06), 0.5)
        for step in (1, 3):
            for m in chord_tones(root + 12, q):
                loop.add(b + step, tone(midi_hz(m), loop.beat * 0.45, "organ", 0.01, 0.1, 0.4,
                                        0.08), 0.045)
        for k in range(4):
            loop.add(b + k, shaker(nrng), 0.22)
            loop.add(b + k + 2 / 3, shaker(nrng, 0.06), 0.12)
        loop.add(b, kick(), 0.32)
        loop.add(b + 2.5, kick(), 0.22)
        if bar % 2 == 1:
            loop.add(b + 3.5, snare(nrng), 0.16)
    return loop.finish()


def track_credits():
    """Credits music: a calm music box over a warm pad, C major, 84 bpm, 16 bars."""
    rng = random.Random(303)
    loop = Loop(84, 16)
    C, Am, F, G, Em = 48, 57, 53, 55, 52
    prog = [(C, "maj7"), (Am, "min7"), (F, "maj7"), (G, "sus"), (C, "maj7"), (Em, "min7"),
            (F, "maj7"), (G, "dom7")] * 2
    scale = [0, 2, 4, 5, 7, 9, 11]
    rhythms = [[1, 1, 2], [0.5, 0.5, 1, 2], [2, 1, 1], [1, 0.5, 0.5, 1, 1]]
    for beat, length, m in melody(rng, prog, scale, 76, 91, rhythms):
        loop.add(beat, tone(midi_hz(m), max(0.6, length * loop.beat), "bell", 0.003, 0.5, 0.2,
                            0.3), 0.3)
    for bar, (root, q) in enumerate(prog):
        b = bar * 4
        for m in chord_tones(root, q):
            loop.add(b, tone(midi_hz(m), 4 * loop.beat * 1.05, "organ", 0.6, 0.5, 0.6, 0.7,
                             vib=0.002), 0.05)
        loop.add(b, tone(midi_hz(root - 12), 4 * loop.beat, "tri", 0.05, 0.5, 0.6, 0.5), 0.3)
        for k, m in enumerate(chord_tones(root + 12, q)[:3] * 2):
            loop.add(b + k * 0.5 + 0.5, tone(midi_hz(m + 12), 0.5, "pluck", 0.002, 0.2, 0.2,
                                             0.2), 0.05)
    return loop.finish()


# -- effects ---------------------------------------------------------------------------

def _effect(x, tail=0.01, level_db=-3.0):
    n = int(tail * RATE)
    x = x.copy()
    x[-n:] *= np.linspace(1, 0, n)
    x[:16] *= np.linspace(0, 1, 16)
    return normalise(x, 10 ** (level_db / 20))


def sfx_button():
    n = int(0.09 * RATE)
    t = _t(n)
    x = np.sin(2 * np.pi * 880 * t) * np.exp(-t * 55) + 0.5 * np.sin(2 * np.pi * 1320 * t) * \
        np.exp(-t * 80)
    return _effect(x)


def sfx_click():
    n = int(0.06 * RATE)
    t = _t(n)
    rng = np.random.default_rng(7)
    x = np.sin(2 * np.pi * 1600 * t) * np.exp(-t * 90) + \
        0.3 * np.diff(_noise(rng, n + 1)) * np.exp(-t * 300)
    return _effect(x)


def sfx_wrong():
    """Two low buzzes, the second lower."""
    parts = []
    for f, dur in ((150, 0.16), (112, 0.26)):
        n = int(dur * RATE)
        t = _t(n)
        ph = 2 * np.pi * f * t
        w = np.sign(np.sin(ph)) * 0.6 + 0.4 * np.sin(3 * ph)
        w = np.tanh(w * 2) * adsr(n, 0.005, 0.05, 0.8, 0.04)
        parts.append(w)
        parts.append(np.zeros(int(0.05 * RATE)))
    x = np.concatenate(parts)
    # soften the square edges
    k = np.ones(9) / 9
    x = np.convolve(x, k, mode="same")
    return _effect(x, 0.02, level_db=-9.0)


def sfx_clap():
    """A small crowd clapping with a short cheer of bells on top."""
    dur = 1.9
    n = int(dur * RATE)
    x = np.zeros(n)
    rng = np.random.default_rng(33)
    prng = random.Random(33)
    t_all = _t(n)
    density = np.clip(1.2 - t_all / dur, 0, 1)
    for _ in range(170):
        start = (dur - 0.1) * prng.random() ** 1.15
        if prng.random() > density[int(start * RATE)]:
            continue
        ln = int(0.05 * RATE)
        tt = _t(ln)
        noise = np.diff(_noise(rng, ln + 1))
        centre = prng.uniform(900, 2200)
        clap = noise * np.exp(-tt * prng.uniform(60, 110))
        clap = clap * (0.6 + 0.4 * np.sin(2 * np.pi * centre * tt))
        i = int(start * RATE)
        x[i:i + ln] += clap[:max(0, min(ln, n - i))] * prng.uniform(0.4, 1.0)
    for k, m in enumerate((72, 76, 79, 84)):
        b = tone(midi_hz(m), 0.7, "bell", 0.003, 0.3, 0.2, 0.3)
        i = int(k * 0.08 * RATE)
        x[i:i + len(b)] += b * 0.5
    x *= np.exp(-t_all * 0.8)
    # claps are spiky; a soft limiter brings the crowd forward
    x = np.tanh(2.5 * x / np.max(np.abs(x)))
    return _effect(x, 0.15)


def sfx_jump():
    """A springy bounce: a quick upward pitch sweep with a wobble."""
    dur = 0.28
    n = int(dur * RATE)
    t = _t(n)
    f = 260 + 520 * (1 - np.exp(-t * 14)) + 30 * np.sin(2 * np.pi * 18 * t)
    ph = 2 * np.pi * np.cumsum(f) / RATE
    x = (np.sin(ph) + 0.25 * np.sin(2 * ph)) * adsr(n, 0.004, 0.08, 0.6, 0.1)
    return _effect(x)


def sfx_show():
    """A reveal chime: a rising sparkle of bells."""
    dur = 1.6
    n = int(dur * RATE)
    x = np.zeros(n)
    for k, m in enumerate((76, 80, 83, 88, 92)):
        b = tone(midi_hz(m), 1.1, "bell", 0.002, 0.4, 0.25, 0.6)
        i = int(k * 0.07 * RATE)
        x[i:i + len(b)] += b * (0.6 if k < 4 else 0.4)
    return _effect(x, 0.2)


def write_wav(path, x):
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


EFFECTS = {
    "Sound/Button/Button.wav": sfx_button,
    "Sound/Click.wav": sfx_click,
    "Sound/MouseUp.wav": sfx_wrong,
    "Sound/Clap.wav": sfx_clap,
    "Sound/Jump/Jump.wav": sfx_jump,
    "Sound/Show/Show.wav": sfx_show,
}

MUSIC = {
    "Sound/Main.mp3": track_main,
    "Sound/Vadar.mp3": track_menu,
    "Sound/Where am i.mp3": track_credits,
}
