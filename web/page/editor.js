// SPDX-License-Identifier: GPL-3.0-or-later
// The level editor: a plain grid of the level being edited, painted with the mouse, by
// touch or from the keyboard; the file's levels listed; every change checked at once by
// the game's own rules (the C++ of `levels check`) and kept with its undo history; the
// file saved as Levels.txt or shared as a level link.
import { loadEditorCore } from './editor-core.js';
import { createHistory } from './editor-history.js';
import { runLength, verifyRun } from './editor-verify.js';
import { gameFolderZip, kFolderName } from './editor-folder.js';
import { kPlayTestFile, kPlayTestLevel, kPlayTestRun, kWatchRun } from './playtest.js';
import {
  KINDS,
  MAX_COLUMNS,
  MAX_LEVELS,
  MAX_ROWS,
  cellAt,
  flipped,
  fromBytes,
  newLevel,
  readLevelFile,
  regionOf,
  withBlock,
  withColumnCopied,
  withoutColumn,
  withoutRegion,
  withoutRow,
  withRowCopied,
  toBytes,
  withCell,
  writeLevelFile,
} from './editor-levels.js';

const CELL = 20;
const COLOURS = {
  '#': '#8a5a2c',
  '.': '#f0c040',
  ' ': '#15131c',
  S: '#3fbf5f',
  G: '#d04040',
};
const KEY_KINDS = {
  w: 'wall',
  '#': 'wall',
  g: 'gold',
  '.': 'gold',
  e: 'empty',
  s: 'start',
  m: 'monster',
};

const $ = (id) => document.getElementById(id);
const canvas = $('grid');
const context = canvas.getContext('2d');
const history = createHistory();

const state = {
  levels: [newLevel()],
  current: 0,
  kind: 'wall',
  cursor: { column: 1, row: 1 },
  findings: [],
  summary: null,
  painting: false,
  // The rectangle selected: {anchor: {column, row}, box: {left, top, right, bottom}}.
  selection: null,
  clipboard: null, // rows of text
  core: null,
  // A run that clears the levels: {file, recording, report}. It proves only the file it
  // was checked on; any edit leaves it behind (undo back to that file brings it back).
  proof: null,
  lastReport: null,
};

function proofOfNow() {
  return state.proof && state.proof.file === fileText() ? state.proof : null;
}

// Checks a run on a file in the game; a run that clears it becomes the proof.
async function checkRun(fileBytes, recordingText) {
  const report = await verifyRun(fileBytes, toBytes(recordingText));
  state.lastReport = report;
  // A proof plays the whole file: a play-test from a later level shows that level playable,
  // not the file clearable.
  if (report.ended === 'cleared' && report['start-level'] === 1)
    state.proof = { file: fromBytes(fileBytes), recording: recordingText, report };
  return report;
}

function endedText(report) {
  if (report.ended === 'game-over')
    return `the game was lost on level ${report['game-over-level']}`;
  if (report.ended === 'failed') return 'the game could not use the levels';
  return 'the run stopped before the last level was taken';
}

function say(text) {
  $('message').textContent = text;
}

function fileText() {
  return writeLevelFile(state.levels);
}

function level() {
  return state.levels[state.current];
}

// A change of the work: kept in the history, checked and drawn.
function commit(levels, current = state.current) {
  state.levels = levels;
  state.current = Math.min(current, levels.length - 1);
  history.push(fileText());
  history.setLevelIndex(state.current);
  refresh();
}

function load(text, current = 0) {
  const read = readLevelFile(text);
  if (read.error) return read.error;
  state.levels = read.levels;
  state.current = Math.min(current, read.levels.length - 1);
  return null;
}

function refresh() {
  const started = performance.now();
  const report = state.core.check(toBytes(fileText()));
  state.checkMs = performance.now() - started;
  state.findings = report.findings;
  state.summary = report.levels.find((l) => l.level === state.current + 1) ?? null;
  $('share-link').value = '';
  $('share-link').hidden = true;
  $('watch').hidden = proofOfNow() === null;
  draw();
  drawPicture();
  listLevels();
  listFindings();
  $('undo').disabled = !history.canUndo();
  $('redo').disabled = !history.canRedo();
}

// The level as the game draws it (the C++ of `levels show`), beside the grid. The sprite
// files come from the site's sprites/ once each.
const spriteFiles = new Map();

async function spriteFile(name) {
  if (!spriteFiles.has(name)) {
    spriteFiles.set(
      name,
      fetch(`sprites/${name}.spr`).then(async (response) => {
        if (!response.ok) throw new Error(`sprites/${name}.spr: ${response.status}`);
        return new Uint8Array(await response.arrayBuffer());
      }),
    );
  }
  return spriteFiles.get(name);
}

async function drawPicture() {
  const shown = fileText();
  const number = state.current + 1;
  let sprites;
  try {
    sprites = await Promise.all(state.core.spriteNames(number).map(spriteFile));
  } catch (e) {
    $('picture-info').textContent = `The game’s sprites could not be had (${e.message}).`;
    return;
  }
  if (shown !== fileText() || number !== state.current + 1) return; // changed meanwhile
  const drawn = state.core.render(toBytes(shown), number, sprites);
  const picture = $('picture').getContext('2d');
  if (drawn.error) {
    picture.fillStyle = '#000';
    picture.fillRect(0, 0, 320, 200);
    $('picture-info').textContent = `The game cannot draw this level: ${drawn.error}`;
    return;
  }
  picture.putImageData(new ImageData(new Uint8ClampedArray(drawn.rgba.buffer), 320, 200), 0, 0);
  $('picture-info').textContent = `Level ${number} as the game draws it.`;
}

function findingsOfCell(column, row) {
  return state.findings.filter(
    (f) => f.level === state.current + 1 && f.row === row + 1 && f.column === column + 1,
  );
}

function draw() {
  context.fillStyle = '#0b0a10';
  context.fillRect(0, 0, canvas.width, canvas.height);
  const l = level();
  for (let row = 0; row < MAX_ROWS; ++row) {
    for (let column = 0; column < MAX_COLUMNS; ++column) {
      const code = cellAt(l, column, row);
      context.fillStyle = COLOURS[code] ?? '#7050a0';
      const x = column * CELL;
      const y = row * CELL;
      if (code === '.') {
        context.fillStyle = COLOURS[' '];
        context.fillRect(x, y, CELL - 1, CELL - 1);
        context.fillStyle = COLOURS['.'];
        context.fillRect(x + 7, y + 7, 6, 6);
      } else {
        context.fillRect(x, y, CELL - 1, CELL - 1);
      }
      if (code === 'S' || code === 'G') {
        context.fillStyle = '#000';
        context.font = 'bold 14px monospace';
        context.fillText(code, x + 6, y + 15);
      }
    }
  }
  context.lineWidth = 2;
  for (const f of state.findings) {
    if (f.level !== state.current + 1 || f.row === 0 || f.column === 0) continue;
    context.strokeStyle = f.severity === 'error' ? '#ff3030' : '#ffa020';
    context.strokeRect((f.column - 1) * CELL + 1, (f.row - 1) * CELL + 1, CELL - 3, CELL - 3);
  }
  if (state.selection) {
    const b = state.selection.box;
    context.strokeStyle = '#40d0ff';
    context.setLineDash([5, 3]);
    context.strokeRect(
      b.left * CELL + 1,
      b.top * CELL + 1,
      (b.right - b.left + 1) * CELL - 2,
      (b.bottom - b.top + 1) * CELL - 2,
    );
  }
  context.strokeStyle = '#ffffff';
  context.setLineDash([3, 2]);
  context.strokeRect(state.cursor.column * CELL, state.cursor.row * CELL, CELL - 1, CELL - 1);
  context.setLineDash([]);
  const here = findingsOfCell(state.cursor.column, state.cursor.row);
  $('cell-info').textContent =
    `Row ${state.cursor.row + 1}, column ${state.cursor.column + 1}` +
    (here.length ? `: ${here.map((f) => f.message).join('; ')}` : '');
}

function listLevels() {
  const list = $('levels');
  list.replaceChildren();
  state.levels.forEach((_, i) => {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = `Level ${i + 1}`;
    button.setAttribute('aria-pressed', String(i === state.current));
    button.addEventListener('click', () => {
      state.current = i;
      history.setLevelIndex(i);
      refresh();
    });
    item.append(button);
    list.append(item);
  });
  $('add-level').disabled = state.levels.length >= MAX_LEVELS;
  $('duplicate-level').disabled = state.levels.length >= MAX_LEVELS;
  $('delete-level').disabled = state.levels.length <= 1;
  $('level-up').disabled = state.current === 0;
  $('level-down').disabled = state.current === state.levels.length - 1;
  const s = state.summary;
  $('level-summary').textContent = s
    ? `${s.columns}×${s.rows} cells, ${s.monsters} monster${s.monsters === 1 ? '' : 's'}, ${s.gold} gold`
    : '';
}

function listFindings() {
  const list = $('findings');
  list.replaceChildren();
  const faults = state.findings.filter((f) => f.severity === 'error').length;
  $('check-summary').textContent =
    faults === 0
      ? 'The game’s check finds no fault.'
      : `The game’s check finds ${faults} fault${faults === 1 ? '' : 's'}.`;
  for (const f of state.findings) {
    const item = document.createElement('li');
    item.className = f.severity;
    const where = f.level === 0 ? 'the file' : `level ${f.level}`;
    const cell = f.row > 0 ? `, row ${f.row}, column ${f.column}` : '';
    item.textContent = `${f.severity === 'error' ? 'Error' : 'Warning'}: ${where}${cell}: ${f.message}`;
    item.dataset.level = f.level;
    item.dataset.row = f.row;
    item.dataset.column = f.column;
    if (f.level > 0 && f.row > 0) {
      item.tabIndex = 0;
      item.addEventListener('click', () => {
        state.current = f.level - 1;
        state.cursor = { column: f.column - 1, row: f.row - 1 };
        refresh();
      });
    }
    list.append(item);
  }
}

function select(anchor, to) {
  state.selection = {
    anchor,
    box: {
      left: Math.min(anchor.column, to.column),
      top: Math.min(anchor.row, to.row),
      right: Math.max(anchor.column, to.column),
      bottom: Math.max(anchor.row, to.row),
    },
  };
  state.cursor = to;
  draw();
}

function copySelection(cut) {
  if (!state.selection) {
    say('Select cells first: pick Select (V) and drag over them, or Shift with the arrows.');
    return;
  }
  state.clipboard = regionOf(level(), state.selection.box);
  if (cut) {
    const levels = [...state.levels];
    levels[state.current] = withoutRegion(level(), state.selection.box);
    commit(levels);
  }
  const b = state.selection.box;
  say(`${cut ? 'Cut' : 'Copied'} ${b.right - b.left + 1}×${b.bottom - b.top + 1} cells.`);
}

function paste() {
  if (!state.clipboard) {
    say('Nothing copied yet.');
    return;
  }
  const levels = [...state.levels];
  levels[state.current] = withBlock(
    level(),
    state.cursor.column,
    state.cursor.row,
    state.clipboard,
  );
  commit(levels);
}

function paint(column, row) {
  if (column < 0 || row < 0 || column >= MAX_COLUMNS || row >= MAX_ROWS) return;
  state.cursor = { column, row };
  const code = KINDS[state.kind];
  if (cellAt(level(), column, row) === code) {
    draw();
    return;
  }
  const levels = [...state.levels];
  levels[state.current] = withCell(level(), column, row, code);
  commit(levels);
}

function clamped({ column, row }) {
  return {
    column: Math.min(MAX_COLUMNS - 1, Math.max(0, column)),
    row: Math.min(MAX_ROWS - 1, Math.max(0, row)),
  };
}

function cellOf(event) {
  const box = canvas.getBoundingClientRect();
  return {
    column: Math.floor(((event.clientX - box.left) / box.width) * MAX_COLUMNS),
    row: Math.floor(((event.clientY - box.top) / box.height) * MAX_ROWS),
  };
}

function pickKind(kind) {
  state.kind = kind;
  for (const button of document.querySelectorAll('[data-kind]')) {
    button.setAttribute('aria-pressed', String(button.dataset.kind === kind));
  }
}

function undo() {
  const text = history.undo();
  if (text !== null) {
    load(text, state.current);
    refresh();
  }
}

function redo() {
  const text = history.redo();
  if (text !== null) {
    load(text, state.current);
    refresh();
  }
}

function openText(text, name) {
  const error = load(text);
  if (error) {
    say(`${name}: ${error}`);
    refresh();
    return false;
  }
  history.push(fileText());
  history.setLevelIndex(0);
  refresh();
  return true;
}

async function openFile(file) {
  if (file.size > 64 * 1024) {
    say(`${file.name}: larger than any level file (64 KiB)`);
    return;
  }
  const text = fromBytes(new Uint8Array(await file.arrayBuffer()));
  if (openText(text, file.name)) say(`Opened ${file.name}.`);
}

function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

async function share() {
  const proof = proofOfNow();
  const text = await state.core.makeLink(
    toBytes(fileText()),
    proof ? toBytes(proof.recording) : null,
  );
  const url = `${location.origin}${location.pathname}#${text}`;
  $('share-link').value = url;
  $('share-link').hidden = false;
  window.history.replaceState(null, '', `#${text}`);
  say(
    proof
      ? `Link made (${url.length} characters), with the run that clears the levels in ${runLength(proof.report)}.`
      : `Link made (${url.length} characters). The level was not shown to be clearable: the link carries no run that clears it (a play-test that clears the levels gives one).`,
  );
  return url;
}

async function openLink(text) {
  const read = await state.core.openLink(text);
  if (!read.ok) {
    say(`This link cannot be opened: ${read.error}. The work you had is still here.`);
    return false;
  }
  if (!openText(fromBytes(read.levels), 'The linked file')) return false;
  if (!read.recording) {
    say('Opened the linked levels. The link carries no run that clears them.');
    return true;
  }
  say('Opened the linked levels; checking the run the link carries…');
  try {
    const report = await checkRun(read.levels, fromBytes(read.recording));
    say(
      report.ended === 'cleared'
        ? `Opened the linked levels: cleared by its author in ${runLength(report)}.`
        : `Opened the linked levels. The run in the link does not clear them: ${endedText(report)}. They are yours to play or edit.`,
    );
  } catch (e) {
    say(`Opened the linked levels; the run in the link could not be checked (${e.message}).`);
  }
  return true;
}

// "Can it be cleared?": the replay bot plays the levels in a Worker for at most
// `botBudgetMs`; a run it finds is checked as any run is, and becomes the proof.
const bot = { worker: null, timer: 0, budgetMs: 20000, tries: 200 };

function stopBot() {
  if (bot.worker) bot.worker.terminate();
  bot.worker = null;
  clearTimeout(bot.timer);
  $('bot').textContent = 'Can it be cleared?';
}

function runBot() {
  if (bot.worker) {
    stopBot();
    say('The bot was stopped.');
    return;
  }
  const file = fileText();
  const seconds = Math.round(bot.budgetMs / 1000);
  const noWay = `The bot found no way through in ${seconds} s; that does not mean there is none.`;
  bot.worker = new Worker('bot-worker.js');
  $('bot').textContent = 'Stop the bot';
  $('watch').hidden = true;
  say(`The bot is playing the levels (at most ${seconds} s)…`);
  bot.timer = setTimeout(() => {
    stopBot();
    say(noWay);
  }, bot.budgetMs);
  bot.worker.onmessage = async ({ data }) => {
    stopBot();
    if (!data.cleared) {
      say(noWay);
      return;
    }
    try {
      const report = await checkRun(toBytes(file), data.recording);
      if (report.ended !== 'cleared') {
        say(noWay);
        return;
      }
      $('watch').hidden = false;
      say(
        `The bot cleared the levels in ${runLength(report)}. ${
          file === fileText()
            ? 'A shared link now carries its run as the proof.'
            : 'The levels have changed since.'
        }`,
      );
    } catch (e) {
      say(`The bot's run could not be checked (${e.message}).`);
    }
  };
  bot.worker.onerror = () => {
    stopBot();
    say('The bot could not start here.');
  };
  bot.worker.postMessage({ levels: toBytes(file), count: state.levels.length, tries: bot.tries });
}

// The game folder for `dravick2 --data DIR`: the shipped one with the levels as shown.
async function saveFolder() {
  try {
    download(`${kFolderName}.zip`, await gameFolderZip(toBytes(fileText())), 'application/zip');
    say(`Saved ${kFolderName}.zip: unpack it and play it with dravick2 --data ${kFolderName}.`);
  } catch (e) {
    say(`The game folder could not be made (${e.message}).`);
  }
}

// The proof's run, watched in the game (index.html?playtest&watch).
function watchProof() {
  const proof = proofOfNow();
  if (!proof) return;
  try {
    localStorage.setItem(kPlayTestFile, proof.file);
    localStorage.setItem(kWatchRun, proof.recording);
  } catch {
    say('The browser’s storage is full: the run cannot be shown.');
    return;
  }
  location.href = 'index.html?playtest&watch';
}

// The file as shown, played in the real game (index.html?playtest) from the level being
// edited; the game comes back here when its play ends, and the work and its history are
// as they were.
function playTest() {
  try {
    localStorage.setItem(kPlayTestFile, fileText());
    localStorage.setItem(kPlayTestLevel, String(state.current + 1));
  } catch {
    say('The browser’s storage is full: the play-test cannot start.');
    return;
  }
  location.href = 'index.html?playtest';
}

// What a play-test left: its run, checked in the game; a run that clears the levels as
// they are is kept as the proof a shared link carries.
async function backFromPlayTest() {
  const kept = localStorage.getItem(kPlayTestRun);
  if (kept === null) return;
  localStorage.removeItem(kPlayTestRun);
  let run;
  try {
    run = JSON.parse(kept);
  } catch {
    return;
  }
  if (run.file !== fileText() || typeof run.recording !== 'string' || run.recording === '') {
    say('Back from the play-test.');
    return;
  }
  try {
    const report = await checkRun(toBytes(run.file), run.recording);
    const from = report['start-level'];
    say(
      report.ended !== 'cleared'
        ? `Back from the play-test: ${endedText(report)}.`
        : from === 1
          ? `Back from the play-test: you cleared the levels in ${runLength(report)}. A shared link now carries the run as its proof.`
          : `Back from the play-test: you cleared levels ${from} to ${state.levels.length} in ${runLength(report)}; a proof plays them all from level 1.`,
    );
  } catch (e) {
    say(`Back from the play-test; its run could not be checked (${e.message}).`);
  }
}

function onKey(event) {
  if (event.target instanceof HTMLInputElement || event.target instanceof HTMLTextAreaElement)
    return;
  const ctrl = event.ctrlKey || event.metaKey;
  if (ctrl && (event.key === 'z' || event.key === 'Z')) {
    event.preventDefault();
    if (event.shiftKey) redo();
    else undo();
    return;
  }
  if (ctrl && event.key === 'y') {
    event.preventDefault();
    redo();
    return;
  }
  if (ctrl && ['c', 'x', 'v'].includes(event.key.toLowerCase())) {
    event.preventDefault();
    if (event.key.toLowerCase() === 'v') paste();
    else copySelection(event.key.toLowerCase() === 'x');
    return;
  }
  if (event.key === 'Escape' && state.selection) {
    state.selection = null;
    draw();
    return;
  }
  if (event.key === 'Delete' && state.selection) {
    event.preventDefault();
    const levels = [...state.levels];
    levels[state.current] = withoutRegion(level(), state.selection.box);
    commit(levels);
    return;
  }
  if (ctrl || event.altKey) return;
  if (event.key === 'p' || event.key === 'P') {
    event.preventDefault();
    playTest();
    return;
  }
  const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  if (moves[event.key]) {
    event.preventDefault();
    const [dx, dy] = moves[event.key];
    const from = state.cursor;
    const to = clamped({ column: from.column + dx, row: from.row + dy });
    if (event.shiftKey) {
      select(state.selection ? state.selection.anchor : from, to);
      return;
    }
    state.cursor = to;
    draw();
    return;
  }
  const kind = KEY_KINDS[event.key.toLowerCase()] ?? (event.key === ' ' ? 'empty' : null);
  if (kind) {
    event.preventDefault();
    pickKind(kind);
    if (kind !== 'select') paint(state.cursor.column, state.cursor.row);
  }
}

function levelAction(action) {
  const levels = [...state.levels];
  const i = state.current;
  if (action === 'add') {
    levels.splice(i + 1, 0, newLevel());
    commit(levels, i + 1);
  } else if (action === 'duplicate') {
    levels.splice(i + 1, 0, { rows: [...levels[i].rows] });
    commit(levels, i + 1);
  } else if (action === 'delete') {
    levels.splice(i, 1);
    commit(levels, Math.max(0, i - 1));
  } else if (action === 'up' || action === 'down') {
    const j = action === 'up' ? i - 1 : i + 1;
    [levels[i], levels[j]] = [levels[j], levels[i]];
    commit(levels, j);
  } else if (action === 'flip-h' || action === 'flip-v') {
    levels[i] = flipped(levels[i], action === 'flip-h');
    commit(levels);
  } else if (action in kResizes) {
    const [resize, axis, limit, refusal] = kResizes[action];
    const resized = resize(levels[i], state.cursor[axis]);
    if (resized === null) {
      say(refusal.replace('N', String(limit)));
      return;
    }
    levels[i] = resized;
    commit(levels);
  }
}

// Grow and shrink at the cursor: the cursor's column or row is copied beside it (without
// its start or monsters) or taken out.
const kResizes = {
  'grow-column': [
    withColumnCopied,
    'column',
    MAX_COLUMNS,
    'The map is N columns wide, the game’s widest (or the cursor is past its right edge).',
  ],
  'shrink-column': [
    withoutColumn,
    'column',
    1,
    'The cursor is past the map’s right edge, or the map has N column only.',
  ],
  'grow-row': [
    withRowCopied,
    'row',
    MAX_ROWS,
    'The map is N rows high, the game’s highest (or the cursor is below its last row).',
  ],
  'shrink-row': [
    withoutRow,
    'row',
    1,
    'The cursor is below the map’s last row, or the map has N row only.',
  ],
};

async function start() {
  state.core = await loadEditorCore();
  const kept = history.restore();
  if (kept && !load(kept.text, kept.levelIndex)) {
    say('Your work is back as you left it; Ctrl+Z goes back through its history.');
  } else {
    try {
      const response = await fetch('Levels.txt');
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      load(fromBytes(new Uint8Array(await response.arrayBuffer())));
    } catch (e) {
      say(`The game’s levels could not be fetched (${e.message}); a new level is open.`);
    }
    history.push(fileText());
  }
  refresh();

  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    state.painting = true;
    const at = clamped(cellOf(event));
    if (state.kind === 'select') select(at, at);
    else paint(at.column, at.row);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!state.painting) return;
    const at = clamped(cellOf(event));
    if (at.column === state.cursor.column && at.row === state.cursor.row) return;
    if (state.kind === 'select') select(state.selection.anchor, at);
    else paint(at.column, at.row);
  });
  const stop = () => {
    state.painting = false;
  };
  canvas.addEventListener('pointerup', stop);
  canvas.addEventListener('pointercancel', stop);
  document.addEventListener('keydown', onKey);
  for (const button of document.querySelectorAll('[data-kind]')) {
    button.addEventListener('click', () => pickKind(button.dataset.kind));
  }
  for (const button of document.querySelectorAll('[data-level-action]')) {
    button.addEventListener('click', () => levelAction(button.dataset.levelAction));
  }
  $('undo').addEventListener('click', undo);
  $('redo').addEventListener('click', redo);
  $('save').addEventListener('click', () =>
    download('Levels.txt', toBytes(fileText()), 'text/plain'),
  );
  $('save-folder').addEventListener('click', saveFolder);
  $('share').addEventListener('click', share);
  $('play-test').addEventListener('click', playTest);
  $('bot').addEventListener('click', runBot);
  $('watch').addEventListener('click', watchProof);
  $('open-shipped').addEventListener('click', async () => {
    const response = await fetch('Levels.txt');
    if (openText(fromBytes(new Uint8Array(await response.arrayBuffer())), 'Levels.txt'))
      say('Opened the game’s own levels.');
  });
  $('pick-levels').addEventListener('change', (event) => {
    const file = event.target.files[0];
    if (file) openFile(file);
    event.target.value = '';
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    const file = event.dataTransfer?.files[0];
    if (file) openFile(file);
  });
  window.addEventListener('hashchange', () => {
    if (location.hash.startsWith('#d2.')) openLink(location.hash.slice(1));
  });
  pickKind('wall');
  await backFromPlayTest();
  if (location.hash.length > 1) await openLink(location.hash.slice(1));

  window.d2editor = {
    ready: true,
    fileText,
    findings: () => state.findings,
    checkMs: () => state.checkMs,
    lastReport: () => state.lastReport,
    hasProof: () => proofOfNow() !== null,
    gameFolderZip: async () => Array.from(await gameFolderZip(toBytes(fileText()))),
    bot,
    pictureDrawn: () => $('picture-info').textContent,
    share,
    openLink,
    core: state.core,
  };
}

start().catch((e) => say(`The editor could not start: ${e.message}`));
