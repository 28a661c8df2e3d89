// SPDX-License-Identifier: GPL-3.0-or-later
// The page: starts the game (dravick2.js, the wasm build) on the player's first click or
// key, shows its frames on the canvas, hands it the keys and its MIDI to the music, and
// offers the game folders, songs and replays the desktop program takes on its command
// line. The settings stay in the browser (localStorage).
import { Music } from './music.js';

const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const frame = $('frame');
const overlay = $('overlay');
const overlayText = $('overlay-text');
const message = $('message');
const params = new URLSearchParams(location.search);

// ---- settings ----
const kSettingsKey = 'dravick2.settings';
const kScalings = ['sharp', 'nearest', 'integer'];
const settings = { scaling: 'sharp', squarePixels: false, volume: 80 };
try {
  Object.assign(settings, JSON.parse(localStorage.getItem(kSettingsKey) || '{}'));
} catch {
  // unreadable settings: the defaults
}
if (!kScalings.includes(settings.scaling)) settings.scaling = 'sharp';
settings.volume = Math.max(0, Math.min(100, Number(settings.volume) || 0));
function saveSettings() {
  try {
    localStorage.setItem(kSettingsKey, JSON.stringify(settings));
  } catch {
    // private mode: the settings last as long as the page
  }
}

// ---- the picture ----
// The newest frame as the game drew it, and the canvas scaled as the desktop's window
// does: sharp (nearest to a whole multiple, then smooth), nearest, or whole multiples.
const source = document.createElement('canvas');
source.width = 320;
source.height = 200;
const sourceContext = source.getContext('2d');
const context = canvas.getContext('2d', { alpha: false });
let game = null; // the running game: { module, session, ... }
let lastFrameRetrace = 0;

function layOut(sw, sh, ow, oh) {
  if (!game || !game.layout) return { x: 0, y: 0, w: ow, h: oh, pw: sw, ph: sh, smooth: false };
  const m = game.module;
  m._d2_lay_out(sw, sh, ow, oh, kScalings.indexOf(settings.scaling), settings.squarePixels ? 1 : 0,
    game.layout);
  const v = m.HEAP32.subarray(game.layout >> 2, (game.layout >> 2) + 7);
  return { x: v[0], y: v[1], w: v[2], h: v[3], pw: v[4], ph: v[5], smooth: v[6] !== 0 };
}

// The canvas sits in the frame where the layout puts the picture and holds it at the size
// the scaling blows it up to by whole multiples (sharp) or as the game drew it (nearest,
// integer); the browser then scales the canvas, smoothly for sharp, by nearest pixels
// otherwise. So a frame costs one small copy, and the last scaling is the compositor's.
let layout = null;
function fitCanvas() {
  frame.classList.toggle('square', settings.squarePixels);
  const ratio = window.devicePixelRatio || 1;
  const box = frame.getBoundingClientRect();
  const ow = Math.max(1, Math.round(box.width * ratio));
  const oh = Math.max(1, Math.round(box.height * ratio));
  layout = layOut(source.width, source.height, ow, oh);
  const sharp = settings.scaling === 'sharp';
  const w = sharp ? Math.max(1, layout.pw) : source.width;
  const h = sharp ? Math.max(1, layout.ph) : source.height;
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
  }
  Object.assign(canvas.style, {
    left: `${layout.x / ratio}px`, top: `${layout.y / ratio}px`,
    width: `${layout.w / ratio}px`, height: `${layout.h / ratio}px`,
  });
  canvas.classList.toggle('smooth', sharp && layout.smooth);
  redraw();
}

function redraw() {
  context.imageSmoothingEnabled = false;
  context.drawImage(source, 0, 0, canvas.width, canvas.height);
}

// ---- the game's side of the page (Module.d2Page, called from host/web) ----
const music = new Music();
const turnChannel = new MessageChannel();
let turnWaiter = null;
turnChannel.port1.onmessage = () => {
  const wake = turnWaiter;
  turnWaiter = null;
  if (wake) wake();
};

function pageFor(entry) {
  return {
    nextFrame(wakeUp) {
      let woken = false;
      const wake = () => {
        if (!woken) {
          woken = true;
          wakeUp();
        }
      };
      requestAnimationFrame(wake);
      // A frozen page can lose its frame callback; a timer stands in, except for a
      // hidden page, which waits to be shown again (and the clock is then put back).
      const standIn = () => {
        if (woken) return;
        if (document.hidden) document.addEventListener('visibilitychange', standIn, { once: true });
        else wake();
      };
      setTimeout(standIn, 250);
    },
    nextTask(wakeUp) {
      turnWaiter = wakeUp;
      turnChannel.port2.postMessage(0);
    },
    draw(rgba, width, height, retrace) {
      const resized = source.width !== width || source.height !== height;
      if (resized) {
        source.width = width;
        source.height = height;
      }
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
      sourceContext.putImageData(new ImageData(pixels, width, height), 0, 0);
      lastFrameRetrace = retrace;
      if (resized) fitCanvas();
      else redraw();
    },
    midi(time, bytes) {
      entry.midiMessages++;
      if (!entry.fast) music.midi(time, bytes);
    },
    beep() {
      if (!entry.fast) music.beep();
    },
    started(session) {
      entry.session = session;
      entry.state = 'running';
      entry.startedAt = performance.now();
    },
    ended(status) {
      entry.state = 'ended';
      music.reset(); // no note hangs on after the game
      entry.status = status;
      entry.endedAt = performance.now();
      entry.retraces = entry.module ? entry.module._d2_retraces(entry.session) : 0;
      entry.recording = entry.module ? recordingOf(entry) : '';
      entry.fingerprint = entry.module
        ? entry.module.UTF8ToString(entry.module._d2_fingerprint(entry.session)) : '';
      entry.resolveEnded(status);
    },
  };
}

// Called directly, not through ccall: a ccall made while the game is suspended in a
// turn hands back a promise.
function recordingOf(entry) {
  return entry.module.UTF8ToString(entry.module._d2_recording(entry.session));
}

// Starts a game: `files` are written into the game's file system first, {path: bytes}.
async function startGame({ args = [], files = {}, fast = false, label = '' } = {}) {
  await stopGame();
  music.reset();
  const entry = {
    state: 'starting', fast, midiMessages: 0, session: 0, module: null, label, layout: 0,
  };
  entry.ended = new Promise((resolve) => (entry.resolveEnded = resolve));
  game = entry;
  message.textContent = '';
  const options = {
    arguments: args,
    d2Page: pageFor(entry),
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      message.textContent = text.replace(/^dravick2: /, '');
    },
    preRun: [
      (m) => {
        m.FS.mkdirTree('/work');
        for (const [path, bytes] of Object.entries(files)) {
          m.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')) || '/');
          m.FS.writeFile(path, bytes);
        }
      },
    ],
  };
  entry.module = await window.createDravick(options);
  entry.layout = entry.module._malloc(7 * 4);
  fitCanvas();
  entry.ended.then(() => {
    if (game === entry && !entry.stopped) showOverlay(endText(entry));
  });
  return entry;
}

function endText(entry) {
  if (entry.status !== 0) return 'The game stopped. Click or press a key to play again.';
  return 'Thanks for playing. Click or press a key to play again.';
}

async function stopGame() {
  const entry = game;
  if (!entry || entry.state === 'ended') return;
  entry.stopped = true;
  if (entry.session) entry.module._d2_quit(entry.session);
  await entry.ended;
}

// ---- starting, with the first gesture ----
let pendingStart = () => startGame(defaultArgs());

function defaultArgs() {
  const args = song ? { args: ['SONG.MID'], files: { '/work/SONG.MID': song.bytes } } : {};
  return args;
}

function showOverlay(text) {
  overlayText.textContent = text;
  overlay.hidden = false;
}

// The first click or key starts the sound (the browsers' rule) and the game waiting to
// start; later ones start the next game after one has ended.
let starting = false;
async function gesture() {
  if (overlay.hidden || starting) return;
  starting = true;
  overlay.hidden = true;
  const start = pendingStart;
  pendingStart = () => startGame(defaultArgs());
  try {
    if (!music.ready) {
      showLoading('Loading the music…');
      await music.start((share) => showLoading(`Loading the music… ${Math.round(share * 100)} %`));
      music.setVolume(settings.volume / 100);
      $('loading').hidden = true;
    }
    await start();
  } finally {
    starting = false;
  }
}

function showLoading(text) {
  $('loading').hidden = false;
  $('loading').textContent = text;
}

overlay.addEventListener('click', () => gesture());

// ---- keys ----
// The key's physical place (KeyboardEvent.code) goes to the machine's key table, the
// character the layout types with it beside. The machine repeats held keys itself, so
// the browser's repeats are dropped. Alt+Enter is the page's: full screen on or off.
function forGame(event) {
  const t = event.target;
  return !(t instanceof HTMLInputElement || t instanceof HTMLSelectElement ||
           t instanceof HTMLTextAreaElement);
}

window.addEventListener('keydown', (event) => {
  if (!forGame(event)) return;
  if (event.altKey && event.code === 'Enter') {
    event.preventDefault();
    if (!event.repeat) toggleFullscreen();
    return;
  }
  // The browser keeps its own few: reload, developer tools, its full screen.
  if (['F5', 'F11', 'F12'].includes(event.code) || event.metaKey) return;
  event.preventDefault();
  if (!overlay.hidden) {
    if (!event.repeat) gesture();
    return;
  }
  if (!game || game.state !== 'running') return;
  if (event.repeat) return;
  const character = [...event.key].length === 1 ? event.key.codePointAt(0) : 0;
  sendKey(event.code, true, character);
});

window.addEventListener('keyup', (event) => {
  if (!forGame(event) || !game || game.state !== 'running') return;
  event.preventDefault();
  sendKey(event.code, false, 0);
});

// The key's code as a C string in the game's memory (not through ccall, which keeps its
// stack space until the game next gives the page a turn).
function sendKey(code, down, character) {
  const m = game.module;
  const size = m.lengthBytesUTF8(code) + 1;
  const text = m._malloc(size);
  m.stringToUTF8(code, text, size);
  m._d2_key(game.session, text, down ? 1 : 0, character);
  m._free(text);
}

function releaseAllKeys() {
  if (game && game.state === 'running') game.module._d2_release_all_keys(game.session);
}
window.addEventListener('blur', releaseAllKeys);
document.addEventListener('visibilitychange', () => {
  releaseAllKeys();
  music.pause(document.hidden);
});

// ---- full screen ----
async function toggleFullscreen() {
  if (document.fullscreenElement) {
    await document.exitFullscreen();
    return;
  }
  try {
    await frame.requestFullscreen({ navigationUI: 'hide' });
    // Escape is the game's key: where the browser allows, it stays the game's in full
    // screen (holding it leaves full screen).
    if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']);
  } catch (error) {
    message.textContent = `Full screen is not allowed here (${error.message}).`;
  }
}
document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
    navigator.keyboard.unlock();
  }
  fitCanvas();
});
$('fullscreen').addEventListener('click', (e) => {
  e.currentTarget.blur();
  toggleFullscreen();
});
new ResizeObserver(fitCanvas).observe(frame);

// ---- game folders, songs, replays ----
const kFileLimit = 16 * 1024 * 1024;
const kFolderLimit = 64 * 1024 * 1024;
let song = null; // { name, bytes }

// The folder's files under /mod, their names as they are: the machine matches the
// game's file names without case, as on the desktop.
// `entries`: [{path, file}], each path starting with the picked folder's own name.
async function filesOfFolder(entries) {
  const files = {};
  let total = 0;
  for (const { path, file } of entries) {
    const parts = path.split('/').slice(1);
    if (parts.length === 0 || parts.some((p) => p === '' || p === '.' || p === '..')) continue;
    if (file.size > kFileLimit) throw new Error(`${file.name} is larger than 16 MB`);
    total += file.size;
    if (total > kFolderLimit) throw new Error('the folder holds more than 64 MB');
    files[`/mod/${parts.join('/')}`] = new Uint8Array(await file.arrayBuffer());
  }
  return files;
}

function whenPicked(id, handler) {
  $(id).addEventListener('change', async (event) => {
    const input = event.currentTarget;
    const picked = [...input.files];
    input.value = '';
    input.blur();
    if (picked.length === 0) return;
    try {
      await handler(picked);
    } catch (error) {
      message.textContent = error.message;
    }
  });
}

whenPicked('pick-folder', (list) =>
  playFolder(list.map((file) => ({ path: file.webkitRelativePath || file.name, file }))));

async function playFolder(entries) {
  const files = await filesOfFolder(entries);
  if (song) files['/work/SONG.MID'] = song.bytes;
  const name = entries[0].path.split('/')[0] || 'the folder';
  await playOrAsk(() => startGame({
    args: ['--data', '/mod', ...(song ? ['SONG.MID'] : [])], files, label: name,
  }), `Click or press a key to play ${name}.`);
}

whenPicked('pick-song', async ([file]) => {
  if (file.size > kFileLimit) throw new Error(`${file.name} is larger than 16 MB`);
  song = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
  showSong();
  await playOrAsk(() => startGame(defaultArgs()), `Click or press a key to play to ${file.name}.`);
});

$('own-song-off').addEventListener('click', async (e) => {
  e.currentTarget.blur();
  song = null;
  showSong();
});

function showSong() {
  $('song-name').textContent = song ? song.name : 'the game’s own';
  $('own-song-off').hidden = !song;
}

whenPicked('pick-replay', async ([file]) => {
  if (file.size > kFileLimit) throw new Error(`${file.name} is larger than 16 MB`);
  await watch(new Uint8Array(await file.arrayBuffer()), file.name);
});

async function watch(bytes, name, fast = false) {
  const args = ['--replay', 'watch.replay', ...(fast ? ['--fast'] : [])];
  if (params.get('frames')) args.push('--frames', params.get('frames'));
  const files = { '/work/watch.replay': bytes };
  const start = () => startGame({ args, files, fast, label: name });
  // A replay measured for speed needs no sound, so no click.
  if (fast) {
    overlay.hidden = true;
    await start();
  } else {
    await playOrAsk(start, `Click or press a key to watch ${name}.`);
  }
}

// A game starts at once when the sound already runs; otherwise on a click or key.
async function playOrAsk(start, text) {
  if (music.starting) {
    await start();
  } else {
    pendingStart = start;
    showOverlay(text);
  }
}

$('download-replay').addEventListener('click', (e) => {
  e.currentTarget.blur();
  if (!game || !game.module) {
    message.textContent = 'Play a game first: its replay is recorded as you play.';
    return;
  }
  const text = game.state === 'ended' ? game.recording : recordingOf(game);
  const stamp = new Date().toISOString().slice(0, 16).replace(/[-:]/g, '').replace('T', '-');
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  link.download = `dravick2-${stamp}.replay`;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
});

// ---- the settings' controls ----
$('scaling').value = settings.scaling;
$('square-pixels').checked = settings.squarePixels;
$('volume').value = String(settings.volume);
$('scaling').addEventListener('change', (e) => {
  settings.scaling = e.currentTarget.value;
  saveSettings();
  fitCanvas();
});
$('square-pixels').addEventListener('change', (e) => {
  settings.squarePixels = e.currentTarget.checked;
  saveSettings();
  fitCanvas();
});
$('volume').addEventListener('input', (e) => {
  settings.volume = Number(e.currentTarget.value);
  saveSettings();
  music.setVolume(settings.volume / 100);
});
for (const id of ['scaling', 'square-pixels', 'volume']) {
  $(id).addEventListener('change', (e) => e.currentTarget.blur());
}

// ---- what the tests and the benchmark read ----
window.dravick2 = {
  get state() {
    return game ? game.state : 'waiting';
  },
  retraces: () => (game && game.session ? game.module._d2_retraces(game.session) : 0),
  resyncs: () => (game && game.session ? game.module._d2_resyncs(game.session) : 0),
  game: () => game,
  musicStats: () => music.stats(),
  lastFrameRetrace: () => lastFrameRetrace,
  startGame,
  stopGame,
  playFolder,
  gesture,
};

// ---- the first screen ----
showSong();
fitCanvas();
const replayUrl = params.get('replay');
if (replayUrl) {
  // Only replays of this site or of a server that allows it (CORS) can be fetched.
  fetch(replayUrl)
    .then((r) => {
      if (!r.ok) throw new Error(`the replay ${replayUrl}: ${r.status} ${r.statusText}`);
      return r.arrayBuffer();
    })
    .then((b) => watch(new Uint8Array(b), replayUrl.split('/').pop(), params.has('fast')))
    .catch((error) => {
      message.textContent = error.message;
    });
}
showOverlay(replayUrl ? 'Loading the replay…' : 'Click or press a key to play.');
