"""The tune: 16 bars of 4/4 in C major at 90 beats a minute (about 43 s).

Bar 16 walks back up to bar 1, so the loop turns around on a G to C cadence.
Melody bars are "NOTE:beats" words; "r" is a rest."""

TEMPO = 90
BEATS_PER_BAR = 4

CHORDS = [
    "C", "Am", "F", "G",
    "C", "Am", "Dm", "G",
    "F", "G", "Em", "Am",
    "F", "G", "C", "G",
]

# Pad voicings kept close together so the chords glide into each other.
VOICINGS = {
    "C": (60, 64, 67),
    "Am": (57, 60, 64),
    "F": (57, 60, 65),
    "G": (59, 62, 67),
    "Dm": (57, 62, 65),
    "Em": (59, 64, 67),
}

ROOTS = {"C": 48, "Am": 45, "F": 41, "G": 43, "Dm": 50, "Em": 40}

MELODY = [
    "G4:.5 C5:.5 E5:1 G5:1 E5:1",
    "A5:1.5 G5:.5 E5:1 C5:1",
    "F5:.5 A5:.5 C6:1 A5:1 F5:1",
    "G5:1.5 F5:.5 E5:.5 D5:.5 B4:1",

    "G4:.5 C5:.5 E5:1 G5:1 C6:1",
    "B5:.5 A5:.5 E5:1 A5:1 C6:1",
    "D6:1 C6:.5 A5:.5 F5:1 A5:1",
    "G5:2 D5:.5 E5:.5 F5:.5 D5:.5",

    "C6:1 A5:.5 C6:.5 A5:1 F5:1",
    "B5:1 G5:.5 B5:.5 D6:1 B5:1",
    "G5:1 E5:.5 G5:.5 B5:1 G5:1",
    "A5:1.5 B5:.5 C6:1 A5:1",

    "A5:.5 G5:.5 F5:.5 A5:.5 C6:2",
    "B5:.5 A5:.5 G5:.5 B5:.5 D6:2",
    "E6:1 D6:.5 C6:.5 G5:1 E5:1",
    "D5:.5 E5:.5 F5:1 D5:1 B4:1",
]

# Bass: (beat in bar, beats long, interval above the root).
BASS_BAR = [(0, 1.5, 0), (1.5, 0.5, 0), (2, 1.5, 7), (3.5, 0.5, 0)]
# The last bar walks G-A-B up into the C of bar 1.
BASS_TURNAROUND = [(0, 1.5, 0), (1.5, 0.5, 0), (2, 1, 2), (3, 1, 4)]

# Bell arpeggio over the second half: chord tones an octave up, on eighths.
ARPEGGIO_BARS = range(8, 16)
ARPEGGIO_PATTERN = [0, 1, 2, 1, 2, 1, 0, 1]

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """'C5' -> 72, 'F#4' -> 66."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        pitch -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def melody_notes():
    """(beat from loop start, beats long, midi note) for every melody note."""
    notes = []
    for bar, text in enumerate(MELODY):
        beat = 0.0
        for word in text.split():
            name, length = word.split(":")
            length = float(length)
            if name != "r":
                notes.append((bar * BEATS_PER_BAR + beat, length, note_number(name)))
            beat += length
        if abs(beat - BEATS_PER_BAR) > 1e-9:
            raise ValueError(f"melody bar {bar + 1} has {beat} beats")
    return notes


def bass_notes():
    notes = []
    last = len(CHORDS) - 1
    for bar, chord in enumerate(CHORDS):
        pattern = BASS_TURNAROUND if bar == last else BASS_BAR
        for beat, length, interval in pattern:
            notes.append((bar * BEATS_PER_BAR + beat, length, ROOTS[chord] + interval))
    return notes


def arpeggio_notes():
    notes = []
    for bar in ARPEGGIO_BARS:
        voicing = VOICINGS[CHORDS[bar]]
        for step, index in enumerate(ARPEGGIO_PATTERN):
            notes.append((bar * BEATS_PER_BAR + 0.5 * step, voicing[index] + 12))
    return notes


def drum_hits():
    """(beat, drum, velocity) with drum one of kick, snare, hat, openhat."""
    hits = []
    last = len(CHORDS) - 1
    for bar in range(len(CHORDS)):
        base = bar * BEATS_PER_BAR
        hits.append((base + 0, "kick", 1.0))
        hits.append((base + 2, "kick", 0.9))
        if bar % 4 == 3:
            hits.append((base + 2.5, "kick", 0.55))
        hits.append((base + 1, "snare", 0.8))
        if bar == last:
            for i, beat in enumerate((3, 3.25, 3.5, 3.75)):
                hits.append((base + beat, "snare", 0.35 + 0.15 * i))
        else:
            hits.append((base + 3, "snare", 0.85))
        for step in range(8):
            beat = base + 0.5 * step
            if step % 2:
                hits.append((beat, "openhat", 0.7))
            else:
                hits.append((beat, "hat", 0.55 if step % 4 else 0.75))
    return hits
