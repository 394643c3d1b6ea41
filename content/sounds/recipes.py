"""The game's sounds as recipes for the synthesiser: short, soft effects and three quiet looping themes.

An effect is a list of voices. A voice is a tone (`wave` sine, triangle or soft square; frequency gliding from
`f0` to `f1`; `partials` as (multiple, gain)) or `noise` through a simple low-pass (`tone` 0..1, higher is
brighter); each has a start, a length, a gain, an attack and an exponential decay (`decay`: seconds to fall
to a tenth). Names of the clips the client plays by id are the ids' names in snake case.

A theme is a chord progression played as a slow pad with a plucked arpeggio and a soft bass, looped seamlessly.
Notes are MIDI numbers.

`LIBRARIES` groups the clips as the client's audio libraries load them: play type, output group, and each
clip's name (matched against the client's sound ids), key and default volume.
"""

SAMPLE_RATE = 22050


def _tone(start, length, f0, f1=None, gain=0.5, attack=0.004, decay=None, wave="sine", partials=((1, 1.0),)):
    return {"kind": "tone", "start": start, "length": length, "f0": f0, "f1": f1 or f0, "gain": gain,
            "attack": attack, "decay": decay or length, "wave": wave, "partials": partials}


def _noise(start, length, gain=0.3, tone=0.3, attack=0.002, decay=None):
    return {"kind": "noise", "start": start, "length": length, "gain": gain, "tone": tone, "attack": attack,
            "decay": decay or length}


BELL = ((1, 1.0), (2.01, 0.35), (3.02, 0.12))
WOOD = ((1, 1.0), (2.7, 0.25))
HORN = ((1, 1.0), (2, 0.3))
STEEL = ((1, 1.0), (1.41, 0.6), (2.3, 0.3))

EFFECTS = {
    "click": [_tone(0, 0.05, 1400, 900, 0.35, decay=0.02, partials=WOOD), _noise(0, 0.02, 0.12, 0.6, decay=0.008)],
    "click_soft": [_tone(0, 0.05, 900, 700, 0.3, decay=0.025, partials=WOOD)],
    "window_open": [_tone(0, 0.22, 420, 760, 0.25, attack=0.02, decay=0.12, wave="triangle"),
                    _noise(0, 0.18, 0.08, 0.25, attack=0.03, decay=0.08)],
    "window_close": [_tone(0, 0.2, 700, 380, 0.25, attack=0.01, decay=0.1, wave="triangle"),
                     _noise(0, 0.15, 0.07, 0.2, attack=0.01, decay=0.06)],
    "build_start": [_tone(0, 0.12, 180, 120, 0.45, decay=0.05, partials=WOOD), _noise(0, 0.08, 0.25, 0.35, decay=0.03),
                    _tone(0.18, 0.12, 200, 130, 0.4, decay=0.05, partials=WOOD),
                    _noise(0.18, 0.08, 0.22, 0.35, decay=0.03)],
    "build_complete": [_tone(0, 0.5, 523.25, gain=0.25, decay=0.3, partials=BELL),
                       _tone(0.1, 0.5, 659.25, gain=0.25, decay=0.3, partials=BELL),
                       _tone(0.2, 0.8, 783.99, gain=0.28, decay=0.5, partials=BELL)],
    "complete": [_tone(0, 0.4, 659.25, gain=0.22, decay=0.25, partials=BELL),
                 _tone(0.12, 0.6, 987.77, gain=0.22, decay=0.4, partials=BELL)],
    "gold": [_tone(0, 0.18, 2093, gain=0.18, decay=0.08, partials=BELL),
             _tone(0.06, 0.2, 2637, gain=0.16, decay=0.09, partials=BELL),
             _tone(0.13, 0.3, 3136, gain=0.14, decay=0.14, partials=BELL), _noise(0, 0.1, 0.05, 0.9, decay=0.04)],
    "error": [_tone(0, 0.16, 220, 200, 0.3, attack=0.01, decay=0.1, wave="square"),
              _tone(0.17, 0.22, 185, 170, 0.3, attack=0.01, decay=0.14, wave="square")],
    "chest_open": [_noise(0, 0.25, 0.18, 0.2, attack=0.02, decay=0.12),
                   _tone(0.05, 0.3, 140, 110, 0.35, decay=0.1, partials=WOOD),
                   _tone(0.2, 0.6, 1046.5, gain=0.16, decay=0.35, partials=BELL),
                   _tone(0.28, 0.6, 1318.5, gain=0.14, decay=0.35, partials=BELL)],
    "quest_start_button": [_tone(0, 0.3, 392, 523.25, 0.25, attack=0.01, decay=0.18, wave="triangle"),
                           _tone(0.08, 0.4, 784, gain=0.14, decay=0.25, partials=BELL)],
    "button_time_boost": [_tone(0, 0.35, 600, 1500, 0.22, attack=0.01, decay=0.2, wave="triangle"),
                          _noise(0, 0.3, 0.06, 0.7, attack=0.05, decay=0.15)],
    "teleportation": [_tone(0, 0.9, 300, 1200, 0.18, attack=0.1, decay=0.5, partials=((1, 1.0), (1.5, 0.4))),
                      _tone(0, 0.9, 302, 1210, 0.15, attack=0.1, decay=0.5), _noise(0, 0.8, 0.05, 0.8, 0.2, 0.4)],
    # A march: soft steps on a loop of 1.6 s (four steps), to be played looped.
    "battle_steps_loop": [voice for step in range(4) for voice in (
        _noise(step * 0.4, 0.12, 0.22, 0.12, attack=0.004, decay=0.04),
        _tone(step * 0.4, 0.1, 90, 70, 0.3, decay=0.04))] + [_tone(1.59, 0.01, 60, gain=0.0)],
    # A fight far away: clashes and thuds on a loop of 2 s.
    "battle_animation": [voice for hit, at in enumerate((0.0, 0.35, 0.9, 1.2, 1.55)) for voice in (
        _tone(at, 0.25, 1800 + hit * 230, gain=0.08, decay=0.08, partials=((1, 1.0), (1.41, 0.6), (2.3, 0.3))),
        _noise(at, 0.1, 0.14, 0.5, decay=0.03), _tone(at + 0.02, 0.15, 110, 80, 0.2, decay=0.05))]
    + [_tone(1.99, 0.01, 60, gain=0.0)],
    # An upgrade: the builder's two knocks, then a rising chime.
    "upgrade_start": [_tone(0, 0.1, 200, 140, 0.4, decay=0.04, partials=WOOD), _noise(0, 0.07, 0.2, 0.35, decay=0.03),
                      _tone(0.15, 0.35, 523.25, 659.25, 0.16, attack=0.01, decay=0.2, partials=BELL)],
    # Training: a soft horn call of two notes.
    "train_start": [_tone(0, 0.22, 293.66, gain=0.2, attack=0.03, decay=0.15, wave="triangle", partials=HORN),
                    _tone(0.2, 0.35, 392, gain=0.2, attack=0.03, decay=0.22, wave="triangle", partials=HORN)],
    # A march leaving: a drum roll of soft thuds that falls away.
    "march_out": [voice for beat in range(5) for voice in (
        _tone(beat * 0.11, 0.12, 110, 80, 0.28 - beat * 0.04, decay=0.05),
        _noise(beat * 0.11, 0.06, 0.12, 0.2, decay=0.02))],
    # A fight: two clashes and a thud.
    "fight": [_tone(0, 0.3, 1900, gain=0.09, decay=0.1, partials=STEEL),
              _noise(0, 0.12, 0.16, 0.55, decay=0.035), _tone(0.02, 0.18, 120, 80, 0.25, decay=0.06),
              _tone(0.22, 0.3, 2150, gain=0.08, decay=0.1, partials=STEEL),
              _noise(0.22, 0.12, 0.14, 0.55, decay=0.035)],
    # A reward: coins and a bright three-note rise.
    "reward": [_tone(0, 0.25, 783.99, gain=0.16, decay=0.14, partials=BELL),
               _tone(0.09, 0.25, 987.77, gain=0.16, decay=0.14, partials=BELL),
               _tone(0.18, 0.5, 1318.5, gain=0.17, decay=0.3, partials=BELL),
               _noise(0.02, 0.15, 0.05, 0.9, decay=0.05)],
    "notification": [_tone(0, 0.3, 880, gain=0.18, decay=0.16, partials=BELL),
                     _tone(0.1, 0.4, 1174.7, gain=0.16, decay=0.22, partials=BELL)],
    "spinner_tick": [_tone(0, 0.03, 2400, 2000, 0.12, decay=0.01, partials=WOOD)],
}

# Themes: bars of four beats, one chord a bar (MIDI root and intervals), an arpeggio pattern over the chord.
THEMES = {
    "city_theme": {"bpm": 72, "chords": [(57, (0, 3, 7)), (53, (0, 4, 7)), (48, (0, 4, 7)), (55, (0, 4, 7))] * 2,
                   "arpeggio": [0, 1, 2, 1, 3, 2, 1, 2], "pad": 0.09, "pluck": 0.12, "bass": 0.1, "seed": 1},
    "world_theme": {"bpm": 64, "chords": [(50, (0, 7, 14)), (48, (0, 7, 16)), (53, (0, 4, 11)), (55, (0, 5, 7)),
                                          (50, (0, 3, 10)), (46, (0, 4, 11)), (48, (0, 7, 14)), (45, (0, 3, 7))],
                    "arpeggio": [0, 2, 1, 3, None, 2, 1, None], "pad": 0.1, "pluck": 0.1, "bass": 0.08, "seed": 2},
    "war_theme": {"bpm": 90, "chords": [(45, (0, 3, 7)), (45, (0, 3, 8)), (41, (0, 4, 7)), (43, (0, 4, 7))] * 3,
                  "arpeggio": [0, 0, 2, 1, 0, 0, 3, 2], "pad": 0.08, "pluck": 0.11, "bass": 0.13, "drum": 0.12,
                  "seed": 3},
}

# play type: 0 one-shot, 1 looped (starting one stops the library's others).
LIBRARIES = {
    "Ambient": {"playType": 1, "output": "Music", "clips": [
        ("CityTheme", "city_theme", 0.7), ("WarTheme", "war_theme", 0.7), ("WorldTheme", "world_theme", 0.7)]},
    "Build-starts": {"playType": 0, "output": "Sounds", "clips": [
        ("BuildStart", "build_start", 0.8), ("BuildComplete", "build_complete", 0.8),
        ("UpgradeStart", "upgrade_start", 0.8), ("TrainStart", "train_start", 0.8)]},
    "Kingdom": {"playType": 0, "output": "Sounds", "clips": [
        ("BattleStepsLoop", "battle_steps_loop", 0.6), ("BattleAnimation", "battle_animation", 0.6),
        ("Teleportation", "teleportation", 0.8), ("MarchOut", "march_out", 0.7), ("Fight", "fight", 0.7)]},
    "Notifications": {"playType": 0, "output": "Sounds", "clips": [
        ("Notification", "notification", 0.7), ("Complete", "complete", 0.7), ("Error", "error", 0.7),
        ("Reward", "reward", 0.7)]},
    "Spinner": {"playType": 0, "output": "Sounds", "clips": [("SpinnerTick", "spinner_tick", 0.5)]},
    "UI_Sounds": {"playType": 0, "output": "Sounds", "clips": [
        ("Click", "click", 0.8), ("ClickSoft", "click_soft", 0.8), ("WindowOpen", "window_open", 0.7),
        ("WindowClose", "window_close", 0.7), ("QuestStartButton", "quest_start_button", 0.8),
        ("ChestOpen", "chest_open", 0.8), ("Gold", "gold", 0.8), ("ButtonTimeBoost", "button_time_boost", 0.8)]},
}
