#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the hand-made seeds of the key, command-line and replay harnesses (fuzz/seeds/).

The other harnesses start from the shipped content and the bad-input fixtures, which
scripts/fuzz.sh copies in. Run from anywhere; the output is committed.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

# Scan codes (set 1) of the keys the seeds type; 0xE0 in `extra` marks an extended key.
SCAN = {c: 0x10 + i for i, c in enumerate("qwertyuiop")}
SCAN.update({c: 0x1E + i for i, c in enumerate("asdfghjkl")})
SCAN.update({c: 0x2C + i for i, c in enumerate("zxcvbnm")})
SCAN.update({str(d): 0x02 + (d - 1) for d in range(1, 10)})
SCAN.update({"0": 0x0B, " ": 0x39, ",": 0x33, '"': 0x28})
RETURN, ESCAPE, BACKSPACE, LSHIFT = 0x1C, 0x01, 0x0E, 0x2A
UP, LEFT, RIGHT, DOWN, HOME, END, INSERT, DELETE = 0x48, 0x4B, 0x4D, 0x50, 0x47, 0x4F, 0x52, 0x53


def tap(scan, extended=False, gap=1):
    """Down and up a retrace later (op 6), the key given by its raw id (op bit 7)."""
    return bytes([0x86, scan, (0xE0 if extended else 0) | gap])


def down(scan, extended=False, gap=1):
    return bytes([0x80, scan, (0xE0 if extended else 0) | gap])


def up(scan, extended=False, gap=1):
    return bytes([0x83, scan, (0xE0 if extended else 0) | gap])


def typed(text):
    out = b""
    for c in text:
        if c.isupper() or c == '"':
            out += down(LSHIFT) + tap(SCAN[c.lower()] if c != '"' else SCAN['"']) + up(LSHIFT)
        else:
            out += tap(SCAN[c])
    return out


def header(mode, row, column):
    return bytes([mode, row, column])


SEEDS = {
    "keys/password": header(1, 22, 12) + typed("wombat") + tap(RETURN),
    "keys/quoted_comma": header(1, 0, 0) + typed('"a,b"') + tap(RETURN) + typed("a,b") + tap(RETURN),
    "keys/editing": header(2, 5, 70) + typed("abcdef") + tap(LEFT, True) + tap(LEFT, True)
    + tap(INSERT, True) + typed("xy") + tap(HOME, True) + tap(DELETE, True) + tap(END, True)
    + tap(BACKSPACE) + tap(RIGHT, True) + tap(RIGHT, True) + tap(ESCAPE) + typed("ok") + tap(RETURN),
    "keys/long_line": header(1, 23, 39) + typed("abcdefghij" * 27) + tap(RETURN),
    "keys/terminal": header(0, 0, 0) + typed("hello") + tap(RETURN),
    "keys/held_arrows": header(1, 0, 0) + down(UP, True) + down(LEFT, True, 7) + bytes([0x07, 0, 3])
    + down(ESCAPE, False, 5) + up(ESCAPE, False, 7),
    "keys/full_buffer": header(1, 0, 0) + b"".join(tap(SCAN[c], gap=0) for c in "qwertyuiopasdfghjkl"),
    "keys/quit": header(1, 0, 0) + typed("ab") + bytes([0xFF, 0, 1]),
    "command_line/song": b"--headless\0song.mid",
    "command_line/default_song": b"--headless\0--seed\0005",
    "command_line/missing_folder": b"nowhere\\song.mid",
    "command_line/settings": b"scale = nearest\nvsync = no\n# comment\n--frames=10\0  song.mid  ",
    "command_line/drive": b"--\0C:song.mid",
    "replay/keys.rec": b"seed 12345\n# a comment\n40 down Return\n52 up Return\n300 down Up\n"
    b"301 DOWN keypad8\r\n302 up LeftShift\n",
    "replay/unsorted.rec": b"seed 7\n9 down A\n3 down B\n3 up B\n\t9\tup\tA # late\n",
}

for name, data in SEEDS.items():
    path = HERE / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
