# SPDX-License-Identifier: GPL-3.0-or-later
"""A small Standard MIDI File writer: tracks of timed events, written with running status.

Only the Python standard library is used, so the song builds anywhere.
"""

import struct

# Events at the same tick go out in this order: system exclusive (a reset must come before
# the set-up it would undo), set-up, note-offs (so that a note struck again at that tick is
# not cut), then note-ons.
ORDER_SYSEX, ORDER_SETUP, ORDER_NOTE_OFF, ORDER_NOTE_ON = 0, 1, 2, 3


def variable_length(value):
    """The delta-time form: 7 bits a byte, most significant first, bit 7 on all but the last."""
    if value < 0 or value > 0x0FFFFFFF:
        raise ValueError(f"delta-time {value} does not fit in four bytes")
    groups = [value & 0x7F]
    value >>= 7
    while value:
        groups.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(groups))


class Track:
    def __init__(self, name):
        self.name = name
        self.events = []  # (tick, order, sequence, bytes)
        self.end_tick = None
        self.meta(0, 0x03, name.encode("ascii"))

    def _add(self, tick, order, data):
        if tick < 0:
            raise ValueError(f"{self.name}: event before the start, tick {tick}")
        self.events.append((tick, order, len(self.events), bytes(data)))

    def meta(self, tick, kind, payload):
        if len(payload) > 127:
            raise ValueError("meta payloads here stay below 128 bytes (one length byte)")
        self._add(tick, ORDER_SETUP, bytes([0xFF, kind, len(payload)]) + payload)

    def sysex(self, tick, body):
        """body starts after 0xF0 and includes the closing 0xF7."""
        self._add(tick, ORDER_SYSEX, b"\xF0" + variable_length(len(body)) + body)

    def tempo(self, tick, microseconds_per_quarter):
        self.meta(tick, 0x51, microseconds_per_quarter.to_bytes(3, "big"))

    def program(self, tick, channel, program):
        self._add(tick, ORDER_SETUP, [0xC0 | channel, program])

    def control(self, tick, channel, controller, value):
        self._add(tick, ORDER_SETUP, [0xB0 | channel, controller, value])

    def note(self, tick, length, channel, key, velocity):
        if not (0 <= key <= 127 and 1 <= velocity <= 127 and length > 0):
            raise ValueError(f"{self.name}: bad note {key} vel {velocity} len {length}")
        self._add(tick, ORDER_NOTE_ON, [0x90 | channel, key, velocity])
        # Note On with velocity 0 ends the note and keeps the running status going.
        self._add(tick + length, ORDER_NOTE_OFF, [0x90 | channel, key, 0])

    def end(self, tick):
        self.end_tick = tick

    def chunk(self):
        if self.end_tick is None:
            raise ValueError(f"{self.name}: no end tick")
        events = sorted(self.events)
        if events and events[-1][0] > self.end_tick:
            raise ValueError(f"{self.name}: events after the end, tick {events[-1][0]}")
        data = bytearray()
        now = 0
        running = None
        for tick, _, _, event in events:
            data += variable_length(tick - now)
            now = tick
            status = event[0]
            if status < 0xF0:
                if status != running:
                    data += event
                    running = status
                else:
                    data += event[1:]
            else:
                # Meta events and system exclusive end running status in a MIDI file.
                data += event
                running = None
        data += variable_length(self.end_tick - now) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def midi_file(tracks, division):
    """Format 1: every track plays side by side from tick 0."""
    if not 0 < division < 0x8000:
        raise ValueError("division must be ticks per quarter note, below 0x8000")
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), division)
    return header + b"".join(track.chunk() for track in tracks)
