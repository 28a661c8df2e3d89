#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes windmill.mid, the in-game song: a cheerful street-organ tune in G major.

    windmill.py [OUT.mid]     write the song (default: windmill.mid beside this script)
    windmill.py --check FILE  exit 1 unless FILE holds exactly what this script writes

The game plays 32 ticks every retrace at 70.086 Hz, about 2240 ticks a second, whatever
the file's tempo says. Delta times are therefore written for 2240 ticks a second, and the
division and tempo are chosen so that ordinary players play the song at that speed too:
150 beats a minute is 896 ticks a quarter note and 400000 microseconds a quarter note.

Form (bars of 4/4, 1.6 s each): intro 4, A 8, A' 8, B 8, A'' 8, tag 4 = 40 bars, 64 s.
The tag ends on D7 so that the loop falls back into the intro on G. Channel 16 is left
alone: the game-over sound plays there.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
from smf import Track, midi_file  # noqa: E402

BPM = 150
TICKS_PER_SECOND = 2240
DIVISION = TICKS_PER_SECOND * 60 // BPM  # 896 ticks a quarter note
TEMPO = 60_000_000 // BPM  # 400000 microseconds a quarter note
SIXTEENTH = DIVISION // 4
BAR = 16 * SIXTEENTH

MELODY, HARMONY, SAILS, BASS, DRUMS = 0, 1, 2, 3, 9  # MIDI channels, 0-based

# ---------------------------------------------------------------- the score

SECTIONS = [  # name, chords one a bar
    ("Intro", "G C G D"),
    ("A", "G C G D G C D G"),
    ("A2", "G C G D G C D G"),
    ("B", "Em C D G Em Am D D7"),
    ("A3", "G C G D G C D G"),
    ("Tag", "C D G D7"),
]

# Bars of notes: NAME:LENGTH, the length in sixteenths, "r" for a rest.
TUNE_A = [
    "D5:4 B4:2 G4:2 B4:2 D5:2 G5:4",
    "E5:4 C5:2 E5:2 G5:4 E5:4",
    "D5:2 E5:2 D5:2 B4:2 G4:4 B4:4",
    "A4:4 B4:2 C5:2 D5:8",
    "D5:4 B4:2 G4:2 B4:2 D5:2 G5:4",
    "A5:4 G5:2 E5:2 C5:4 E5:4",
    "D5:2 F#5:2 A5:2 F#5:2 D5:4 C5:4",
    "B4:4 A4:2 B4:2 G4:4 r:2 B4:1 C5:1",
]
TUNE_A2 = [  # the same tune with turns, answered higher, running down into B
    "D5:2 C5:1 D5:1 B4:2 G4:2 B4:2 D5:2 G5:4",
    "E5:4 C5:2 E5:2 G5:2 A5:1 G5:1 E5:4",
    "D5:2 E5:2 D5:2 B4:2 G4:2 A4:1 G4:1 B4:4",
    "A4:2 A4:2 B4:2 C5:2 D5:2 E5:2 F#5:4",
    "G5:4 D5:2 B4:2 D5:2 G5:2 B5:4",
    "C6:4 B5:2 A5:2 G5:2 E5:2 C5:4",
    "D5:2 E5:2 F#5:2 G5:2 A5:4 F#5:4",
    "G5:8 F#5:2 E5:2 D5:2 C5:2",
]
TUNE_B = [  # longer notes over the minor chords
    "B4:6 D5:2 E5:8",
    "G5:6 E5:2 C5:8",
    "D5:6 F#5:2 A5:4 F#5:4",
    "G5:4 D5:4 B4:8",
    "B4:2 D5:2 E5:2 G5:2 B5:4 G5:4",
    "A5:4 E5:2 C5:2 A4:4 C5:4",
    "D5:4 F#5:4 A5:4 C6:4",
    "B5:2 A5:2 F#5:2 E5:2 D5:2 C5:2 A4:2 C5:2",
]
TUNE_A3 = TUNE_A[:4] + TUNE_A2[4:7] + ["G5:4 D5:2 B4:2 G4:4 r:4"]
TUNE_TAG = [
    "C5:2 E5:2 G5:2 C6:2 G5:2 E5:2 C5:4",
    "D5:2 F#5:2 A5:2 D6:2 A5:2 F#5:2 D5:4",
    "G5:4 D5:4 B4:4 G4:4",
    "r:16",
]
TUNE = ["r:16"] * 4 + TUNE_A + TUNE_A2 + TUNE_B + TUNE_A3 + TUNE_TAG

# The tuba: root on one, fifth on three; walks where a section turns.
OOM = {
    "G": "G2:4 r:4 D2:4 r:4",
    "C": "C3:4 r:4 G2:4 r:4",
    "D": "D3:4 r:4 A2:4 r:4",
    "D7": "D3:4 r:4 A2:4 r:4",
    "Em": "E2:4 r:4 B2:4 r:4",
    "Am": "A2:4 r:4 E2:4 r:4",
}
BASS_WALKS = {  # bar number (0-based) -> the bar
    3: "D3:4 C3:4 B2:4 A2:4",  # intro into A
    11: "G2:4 A2:4 B2:4 D3:4",
    19: "G2:4 A2:4 G2:4 F#2:4",  # into B on E minor
    20: "E2:4 G2:4 B2:4 G2:4",  # B walks all the way
    21: "C3:4 B2:4 A2:4 G2:4",
    22: "D3:4 C3:4 B2:4 A2:4",
    23: "G2:4 A2:4 B2:4 D3:4",
    24: "E2:4 G2:4 B2:4 E3:4",
    25: "A2:4 C3:4 E3:4 C3:4",
    26: "D3:4 A2:4 D3:4 F#2:4",
    27: "D3:4 C3:4 B2:4 A2:4",
    35: "G2:4 A2:4 B2:8",  # into the tag on C
    39: "D3:4 C3:4 B2:4 A2:4",  # the loop: back to G
}

VOICINGS = {  # guitar chords, and the glockenspiel's three turning notes
    "G": ("G3 B3 D4", "G5 B5 D6"),
    "C": ("G3 C4 E4", "G5 C6 E6"),
    "D": ("F#3 A3 D4", "F#5 A5 D6"),
    "D7": ("F#3 A3 C4 D4", "F#5 A5 C6"),
    "Em": ("G3 B3 E4", "G5 B5 E6"),
    "Am": ("A3 C4 E4", "A5 C6 E6"),
}

# Drums, one character a sixteenth: X accent, x normal, o soft, g ghost.
KICK, SIDE_STICK, SNARE, HAT, OPEN_HAT, CRASH, RIDE, TAMBOURINE = 36, 37, 38, 42, 46, 49, 51, 54
HIGH_TOM, HIGH_MID_TOM, LOW_MID_TOM, LOW_TOM = 50, 48, 47, 45
GROOVES = {
    "intro": {KICK: "X.......x.......", HAT: "o.g.o.g.o.g.o.g."},
    "A": {KICK: "X.......x.......", SIDE_STICK: "....x.......x...", HAT: "x.o.x.o.x.o.x.o."},
    "A2": {
        KICK: "X.......x.......",
        SNARE: "....x.......x...",
        HAT: "x.o.x.o.x.o.x.o.",
        TAMBOURINE: "....o.......o...",
    },
    "B": {KICK: "X.....o.x.......", SIDE_STICK: "....o.......x...", RIDE: "x.o.x.o.x.o.x.o."},
    "A3": {
        KICK: "X...x...X...x...",
        SNARE: "....X.......X...",
        OPEN_HAT: "..o...o...o...o.",
        TAMBOURINE: "o.g.o.g.o.g.o.g.",
    },
}
FILLS = {
    "snare": {KICK: "X.......x.......", SNARE: "....x.......oxxX", HAT: "x.o.x.o.x.o."},
    "toms": {
        KICK: "X.......",
        SNARE: "....x...",
        HIGH_TOM: "........x.......",
        HIGH_MID_TOM: "..........x.....",
        LOW_MID_TOM: "............x...",
        LOW_TOM: "..............xX",
    },
}
DRUM_BARS = (  # groove or fill for each bar
    ["intro"] * 3 + ["snare"]
    + ["A"] * 7 + ["snare"]
    + ["A2"] * 7 + ["snare"]
    + ["B"] * 7 + ["toms"]
    + ["A3"] * 7 + ["snare"]
    + ["A2"] * 3 + ["toms"]
)
CRASH_BARS = (0, 4, 20, 28)
STROKE = {"X": 112, "x": 88, "o": 64, "g": 44}

# ---------------------------------------------------------------- helpers

PITCH_CLASSES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def key_of(name):
    """'F#5' -> 78: MIDI key numbers with C4 = 60."""
    semitone = PITCH_CLASSES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + semitone


def parse_bar(text):
    """'D5:4 r:2 ...' -> [(key or None, start, length)] in sixteenths, checked to fill 4/4."""
    notes, at = [], 0
    for item in text.split():
        name, length = item.split(":")
        notes.append((None if name == "r" else key_of(name), at, int(length)))
        at += int(length)
    if at != 16:
        raise ValueError(f"bar '{text}' holds {at} sixteenths, not 16")
    return notes


class Wobble:
    """A small fixed pseudo-random sequence, so velocities breathe but the file never changes."""

    def __init__(self, seed):
        self.state = seed

    def __call__(self, spread):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return self.state % (2 * spread + 1) - spread


def clamp_velocity(v):
    return max(1, min(127, v))


def beat_accent(sixteenth):
    """Stronger on one, then three, then the other beats, weakest off the beat."""
    if sixteenth == 0:
        return 12
    if sixteenth == 8:
        return 6
    if sixteenth % 4 == 0:
        return 2
    return -6 if sixteenth % 2 else -2


def setup(track, channel, program, volume, pan, reverb):
    track.program(0, channel, program)
    track.control(0, channel, 7, volume)
    track.control(0, channel, 10, pan)
    track.control(0, channel, 91, reverb)
    track.control(0, channel, 93, 0)


# ---------------------------------------------------------------- the tracks


def chords():
    return [chord for _, bars in SECTIONS for chord in bars.split()]


def conductor(end_tick):
    track = Track("Windmill")
    # GM System On, on its own at the very start.
    track.sysex(0, bytes([0x7E, 0x7F, 0x09, 0x01, 0xF7]))
    track.meta(0, 0x01, b"Dravick 2: Windmill. Original music for the Dravick 2 port.")
    track.meta(0, 0x58, bytes([4, 2, 24, 8]))  # 4/4, a click every quarter
    track.meta(0, 0x59, bytes([1, 0]))  # G major
    track.tempo(0, TEMPO)
    bar = 0
    for name, bars in SECTIONS:
        track.meta(bar * BAR, 0x06, name.encode("ascii"))
        bar += len(bars.split())
    track.end(end_tick)
    return track


def melody(end_tick):
    track = Track("Melody")
    setup(track, MELODY, 21, 104, 64, 40)  # Accordion
    wobble = Wobble(7)
    for bar, text in enumerate(TUNE):
        for key, start, length in parse_bar(text):
            if key is None:
                continue
            velocity = 90 + beat_accent(start % 16) + wobble(3)
            track.note(
                bar * BAR + start * SIXTEENTH,
                length * SIXTEENTH * 9 // 10,
                MELODY,
                key,
                clamp_velocity(velocity),
            )
    track.end(end_tick)
    return track


def sails(end_tick):
    """The glockenspiel: three notes turning against the 4/4 (3 + 3 + 2) like the sails.
    It doubles the tune on the last return."""
    track = Track("Sails")
    setup(track, SAILS, 9, 78, 88, 50)  # Glockenspiel
    wobble = Wobble(11)
    sections = [name for name, bars in SECTIONS for _ in bars.split()]
    for bar, chord in enumerate(chords()):
        section = sections[bar]
        start_tick = bar * BAR
        if section in ("Intro", "B", "Tag"):
            turn = [key_of(n) for n in VOICINGS[chord][1].split()]
            loudness = 52 if section == "B" else 70
            for eighth in range(8):
                step = eighth % 3 if eighth < 6 else eighth - 6
                accent = 10 if eighth in (0, 3, 6) else 0
                track.note(
                    start_tick + eighth * 2 * SIXTEENTH,
                    SIXTEENTH * 3 // 2,
                    SAILS,
                    turn[step],
                    clamp_velocity(loudness + accent + wobble(3)),
                )
        elif section == "A3":
            for key, start, length in parse_bar(TUNE[bar]):
                if key is not None:
                    track.note(
                        start_tick + start * SIXTEENTH,
                        min(length, 4) * SIXTEENTH * 3 // 4,
                        SAILS,
                        key,
                        clamp_velocity(56 + beat_accent(start) // 2 + wobble(3)),
                    )
    track.end(end_tick)
    return track


def harmony(end_tick):
    """Steel guitar: the 'pah' after the tuba's 'oom', strummed; arpeggios in B."""
    track = Track("Harmony")
    setup(track, HARMONY, 25, 82, 40, 45)  # Acoustic Guitar (steel)
    wobble = Wobble(3)
    sections = [name for name, bars in SECTIONS for _ in bars.split()]
    strum = 12  # ticks between the strings of one stroke
    for bar, chord in enumerate(chords()):
        keys = [key_of(n) for n in VOICINGS[chord][0].split()]
        start_tick = bar * BAR
        section = sections[bar]
        if section == "B":
            order = [0, 1, 2, 1, 0, 1, 2, len(keys) - 1]
            for eighth, which in enumerate(order):
                track.note(
                    start_tick + eighth * 2 * SIXTEENTH,
                    2 * SIXTEENTH,
                    HARMONY,
                    keys[which],
                    clamp_velocity(62 + beat_accent(eighth * 2) + wobble(3)),
                )
            continue
        if section == "A3":
            strokes = [(2, 70), (4, 82), (6, 70), (10, 70), (12, 82), (14, 70)]
        elif section == "Tag" and bar == len(sections) - 1:
            strokes = [(0, 86), (4, 72), (12, 72)]
        else:
            strokes = [(4, 80), (12, 80)]
        for sixteenth, loudness in strokes:
            for string, key in enumerate(keys):
                track.note(
                    start_tick + sixteenth * SIXTEENTH + string * strum,
                    SIXTEENTH + SIXTEENTH // 2,
                    HARMONY,
                    key,
                    clamp_velocity(loudness - 4 * string + wobble(3)),
                )
    track.end(end_tick)
    return track


def bass(end_tick):
    track = Track("Bass")
    setup(track, BASS, 58, 100, 64, 30)  # Tuba
    wobble = Wobble(5)
    for bar, chord in enumerate(chords()):
        for key, start, length in parse_bar(BASS_WALKS.get(bar, OOM[chord])):
            if key is None:
                continue
            track.note(
                bar * BAR + start * SIXTEENTH,
                length * SIXTEENTH * 3 // 4,
                BASS,
                key,
                clamp_velocity(92 + beat_accent(start) + wobble(3)),
            )
    track.end(end_tick)
    return track


def drums(end_tick):
    track = Track("Drums")
    setup(track, DRUMS, 0, 96, 64, 30)  # Standard kit
    wobble = Wobble(13)
    for bar, pattern_name in enumerate(DRUM_BARS):
        pattern = GROOVES.get(pattern_name) or FILLS[pattern_name]
        start_tick = bar * BAR
        if bar in CRASH_BARS:
            track.note(start_tick, SIXTEENTH, DRUMS, CRASH, 100)
        for key, hits in pattern.items():
            for sixteenth, stroke in enumerate(hits):
                if stroke in STROKE:
                    at = start_tick + sixteenth * SIXTEENTH
                    track.note(
                        at,
                        min(SIXTEENTH, end_tick - at),  # the last stroke stops at the end
                        DRUMS,
                        key,
                        clamp_velocity(STROKE[stroke] + wobble(4)),
                    )
    track.end(end_tick)
    return track


def song():
    bar_count = len(chords())
    assert len(TUNE) == bar_count == len(DRUM_BARS), "every part must have every bar"
    # The game plays the events at the start of a track (delta 0) in the first tick after
    # a rewind, and so every event one tick after its place in the file; it starts the
    # song again in the tick of the last End of Track. Ending the tracks one tick before
    # the bar line in the file puts the loop on the game's bar line: 40 bars exactly.
    end = bar_count * BAR - 1
    tracks = [conductor(end), melody(end), sails(end), harmony(end), bass(end), drums(end)]
    return midi_file(tracks, DIVISION)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    data = song()
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2], "rb") as f:
            same = f.read() == data
        if not same:
            print(f"{argv[2]} is not what windmill.py writes; run windmill.py", file=sys.stderr)
        return 0 if same else 1
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[1] if len(argv) == 2 else os.path.join(here, "windmill.mid")
    with open(out, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
