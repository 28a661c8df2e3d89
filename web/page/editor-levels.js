// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's model of a level file: the levels as rows of cells, written as the game's
// file is (a line with the level's last digit, its rows, and after the last level the next
// digit with "Q"; every line ended by CR LF as in the shipped file).

export const MAX_LEVELS = 10;
export const MAX_COLUMNS = 40;
export const MAX_ROWS = 16;
export const MAX_MONSTERS = 5;

// The cell kinds, by the byte the file holds.
export const KINDS = {
  wall: '#',
  gold: '.',
  empty: ' ',
  start: 'S',
  monster: 'G',
};

// A small level to start from: walls around, the start and some gold.
export function newLevel() {
  return {
    rows: ['##########', '#S.......#', '#........#', '#........#', '##########'],
  };
}

function marker(n) {
  return String(n % 10);
}

// The file's text (each character one byte, code page 437 as the game reads it).
export function writeLevelFile(levels) {
  let text = '';
  levels.forEach((level, i) => {
    text += `${marker(i + 1)}\r\n`;
    for (const row of level.rows) text += `${row}\r\n`;
  });
  return `${text}${marker(levels.length + 1)}Q\r\n`;
}

export function toBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
  return bytes;
}

export function fromBytes(bytes) {
  let text = '';
  for (const b of bytes) text += String.fromCharCode(b);
  return text;
}

// Reads a file laid out as the game's own: {levels} or {error}. A file the game plays but
// that is laid out otherwise (a map not on lines of its own) is refused with its line.
export function readLevelFile(text) {
  const lines = text.split('\n').map((l) => (l.endsWith('\r') ? l.slice(0, -1) : l));
  if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
  const levels = [];
  let at = 0;
  if (lines[0] !== '1') return { error: 'line 1 should be "1", the first level’s marker' };
  at = 1;
  for (;;) {
    const next = marker(levels.length + 2);
    const rows = [];
    while (at < lines.length && lines[at] !== next && lines[at] !== `${next}Q`) {
      rows.push(lines[at]);
      ++at;
    }
    if (at >= lines.length)
      return { error: `level ${levels.length + 1} has no end: no line "${next}" or "${next}Q"` };
    if (rows.length > MAX_ROWS || rows.some((r) => r.length > MAX_COLUMNS))
      return {
        error: `level ${levels.length + 1} is larger than ${MAX_COLUMNS} columns by ${MAX_ROWS} rows`,
      };
    levels.push({ rows });
    if (levels.length > MAX_LEVELS) return { error: `more than ${MAX_LEVELS} levels` };
    if (lines[at] === `${next}Q`) break;
    ++at;
  }
  return { levels };
}

// The cell at (column, row), a space past a row's end.
export function cellAt(level, column, row) {
  const line = level.rows[row];
  return line !== undefined && column < line.length ? line[column] : ' ';
}

// A copy of `level` with (column, row) set to `code`; rows grow as needed. A start moves:
// the old one becomes floor.
export function withCell(level, column, row, code) {
  const rows = level.rows.map((r) => (code === 'S' ? r.replaceAll('S', ' ') : r));
  while (rows.length <= row) rows.push('');
  const line = rows[row].padEnd(column + 1, ' ');
  rows[row] = line.slice(0, column) + code + line.slice(column + 1);
  return { rows: trimmed(rows) };
}

// Drops trailing blank rows and trailing blanks of each row: they draw nothing.
function trimmed(rows) {
  const out = rows.map((r) => r.replace(/ +$/, ''));
  while (out.length > 0 && out[out.length - 1] === '') out.pop();
  return out;
}

export function flipped(level, horizontal) {
  const width = Math.max(0, ...level.rows.map((r) => r.length));
  if (horizontal)
    return { rows: trimmed(level.rows.map((r) => [...r.padEnd(width)].reverse().join(''))) };
  return { rows: trimmed([...level.rows].reverse()) };
}

// The cells of a rectangle {left, top, right, bottom} (inclusive), as rows of text.
export function regionOf(level, box) {
  const rows = [];
  for (let row = box.top; row <= box.bottom; ++row) {
    let line = '';
    for (let column = box.left; column <= box.right; ++column) line += cellAt(level, column, row);
    rows.push(line);
  }
  return rows;
}

// A copy of `level` with `block` (rows of text) put with its top left at (column, row),
// cut at the game's limits; a start in the block moves the level's start there.
export function withBlock(level, column, row, block) {
  const hasStart = block.some((line) => line.includes('S'));
  const rows = level.rows.map((r) => (hasStart ? r.replaceAll('S', ' ') : r));
  block.forEach((line, dy) => {
    const y = row + dy;
    if (y >= MAX_ROWS) return;
    while (rows.length <= y) rows.push('');
    const width = Math.min(line.length, MAX_COLUMNS - column);
    if (width <= 0) return;
    const padded = rows[y].padEnd(column + width, ' ');
    rows[y] = padded.slice(0, column) + line.slice(0, width) + padded.slice(column + width);
  });
  return { rows: trimmed(rows) };
}

// A copy of `level` with the rectangle made empty floor.
export function withoutRegion(level, box) {
  const blank = [];
  for (let row = box.top; row <= box.bottom; ++row)
    blank.push(' '.repeat(box.right - box.left + 1));
  return withBlock(level, box.left, box.top, blank);
}

// The map's size: its longest row and its rows.
export function sizeOf(level) {
  return { columns: Math.max(0, ...level.rows.map((r) => r.length)), rows: level.rows.length };
}

// A copy of the cells with no start or monster: a grown map repeats a column or row, and
// a level has one start and at most five monsters.
const withoutActors = (line) => line.replace(/[SG]/g, ' ');

// A copy of `level` grown by a copy of column `at` put beside it (so the walls round it
// run on), or null when the map is already the game's widest.
export function withColumnCopied(level, at) {
  const { columns } = sizeOf(level);
  if (columns >= MAX_COLUMNS || at < 0 || at >= Math.max(columns, 1)) return null;
  return {
    rows: trimmed(
      level.rows.map((r) => {
        const line = r.padEnd(columns, ' ');
        return line.slice(0, at + 1) + withoutActors(line[at]) + line.slice(at + 1);
      }),
    ),
  };
}

// A copy of `level` without column `at`, or null when it is the map's only one.
export function withoutColumn(level, at) {
  const { columns } = sizeOf(level);
  if (columns <= 1 || at < 0 || at >= columns) return null;
  return { rows: trimmed(level.rows.map((r) => r.slice(0, at) + r.slice(at + 1))) };
}

// Rows, as columns above.
export function withRowCopied(level, at) {
  const { rows } = sizeOf(level);
  if (rows >= MAX_ROWS || at < 0 || at >= Math.max(rows, 1)) return null;
  const copy = withoutActors(level.rows[at] ?? '');
  return { rows: trimmed([...level.rows.slice(0, at + 1), copy, ...level.rows.slice(at + 1)]) };
}

export function withoutRow(level, at) {
  const { rows } = sizeOf(level);
  if (rows <= 1 || at < 0 || at >= rows) return null;
  return { rows: trimmed([...level.rows.slice(0, at), ...level.rows.slice(at + 1)]) };
}
