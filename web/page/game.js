// SPDX-License-Identifier: GPL-3.0-or-later
// The page: starts the game (dravick2.js, the wasm build) on the player's first click or
// key, shows its frames on the canvas, hands it the keys and its MIDI to the music, and
// offers the game folders, songs and replays the desktop program takes on its command
// line. Each concern is one object of its module; this file builds them and joins them
// to the page's controls.
import { Access } from './access.js';
import { FullScreen } from './full-screen.js';
import { GameFiles } from './game-files.js';
import { Gamepads } from './gamepad.js';
import { PageActions } from './host-actions.js';
import { Games } from './games.js';
import { listenForKeys } from './keys.js';
import { Library, kFileLimit } from './library.js';
import { Music } from './music.js';
import { Picture } from './picture.js';
import { PageSettings } from './settings.js';
import { Progress } from './progress.js';
import { StartGate } from './start-gate.js';
import { StatusLine } from './status-line.js';
import { TouchPad } from './touch-pad.js';
import { fetchLimited, framesOf } from './replay-link.js';
import { PlayTest } from './playtest.js';

const $ = (id) => document.getElementById(id);
const params = new URLSearchParams(location.search);
const status = new StatusLine($('message'));
const say = (text) => status.say(text);

// First: the game's files start coming at once, beside the page's own.
const gameFiles = new GameFiles();
const playTest = PlayTest.fromPage(params, localStorage);
const settings = new PageSettings();
const progress = new Progress();
const picture = new Picture({ frame: $('frame'), canvas: $('screen'), settings });
const music = new Music();
const games = new Games({
  files: gameFiles,
  music,
  picture,
  status,
  progress,
  ended: (entry) => (playTest ? playTest.back(entry) : gate.show(endText(entry))),
  replayOver: (entry) => {
    status.say(`The replay ${entry.label} has played to its end.`);
    gate.offerDefault('The replay has played to its end. Click or press a key to play.');
  },
});
const gate = new StartGate({
  overlay: $('overlay'),
  overlayText: $('overlay-text'),
  loading: $('loading'),
  music,
  settings,
  defaultStart: () => games.start(library.defaultGame()),
  focus: $('frame'),
});
const library = new Library({
  games,
  gate,
  say,
  songName: $('song-name'),
  songOff: $('own-song-off'),
  frames: framesOf(params.get('frames')).frames,
});
const fullScreen = new FullScreen({ frame: $('frame'), picture, say });
const actions = new PageActions({
  games,
  music,
  settings,
  fullScreen,
  volumeInput: $('volume'),
  pauseButton: $('pause'),
  muteButton: $('mute'),
});
games.onPaused = (paused) => actions.showPause(paused);
games.settingsText = () => settings.text();
listenForKeys({ frame: $('frame'), games, gate, fullScreen, music, actions });
const touchPad = new TouchPad({
  stage: $('stage'),
  arrows: $('pad-arrows'),
  keys: $('pad-keys'),
  showButton: $('pad-show'),
  typeField: $('type-field'),
  typeButton: $('pad-type'),
  hideButton: $('pad-hide'),
  press: (code, down, character) => games.sendKey(code, down, character),
  gate,
});
touchPad.hidden = settings.values.touchPad === 'hidden';
touchPad.onHiddenChanged = (hidden) => {
  settings.values.touchPad = hidden ? 'hidden' : 'shown';
  settings.save();
};
touchPad.layOut();
new Gamepads({
  read: (reading) => games.pad(reading),
  act: (name) => actions.act(name),
  inUse: (inUse) => touchPad.setControllerInUse(inUse),
  gate,
});

function endText(entry) {
  if (entry.status !== 0) return 'The game stopped. Click or press a key to play again.';
  return 'Thanks for playing. Click or press a key to play again.';
}

// ---- the page's controls ----
// A button clicked with the mouse or a finger gives the focus back to the picture, so
// the next key is the game's; one pressed from the keyboard keeps it, so Tab goes on.
function givesFocusBack(event) {
  if (event.detail > 0) $('frame').focus({ preventScroll: true });
}

function onClick(id, handler) {
  $(id).addEventListener('click', (event) => {
    givesFocusBack(event);
    handler();
  });
}

// The file pickers are real buttons that open their (hidden) file inputs.
for (const id of ['pick-folder', 'pick-song', 'pick-replay']) {
  $(`${id}-button`).addEventListener('click', () => $(id).click());
}

function whenPicked(id, handler) {
  $(id).addEventListener('change', async (event) => {
    const input = event.currentTarget;
    const picked = [...input.files];
    input.value = '';
    if (picked.length === 0) return;
    try {
      await handler(picked);
    } catch (error) {
      say(error.message);
    }
  });
}

onClick('fullscreen', () => fullScreen.toggle());
onClick('pause', () => actions.act('pause'));
onClick('mute', () => actions.act('mute'));
$('continue').addEventListener('click', () =>
  gate.play(() => games.start(library.defaultGame(['--continue']))),
);
function showProgress() {
  $('continue').hidden = progress.level < 2;
  $('continue').querySelector('span').textContent = String(progress.level);
}
progress.changed = showProgress;
showProgress();
onClick('own-song-off', () => library.dropSong());
onClick('download-replay', () => library.downloadReplay());
whenPicked('pick-folder', (list) =>
  library.playFolder(list.map((file) => ({ path: file.webkitRelativePath || file.name, file }))),
);
whenPicked('pick-song', ([file]) => library.pickSong(file));
whenPicked('pick-replay', ([file]) => library.pickReplay(file));
new ResizeObserver(() => picture.fit()).observe($('frame'));

$('scaling').value = settings.values.scaling;
$('square-pixels').checked = settings.values.squarePixels;
$('volume').value = String(settings.values.volume);
$('scaling').addEventListener('change', (e) => {
  settings.values.scaling = e.currentTarget.value;
  settings.save();
  picture.fit();
});
$('square-pixels').addEventListener('change', (e) => {
  settings.values.squarePixels = e.currentTarget.checked;
  settings.save();
  picture.fit();
});
$('volume').addEventListener('input', (e) => {
  settings.values.volume = Number(e.currentTarget.value);
  settings.save();
  actions.setMuted(false);
});

const access = new Access({
  settings,
  games,
  speed: $('speed'),
  colours: $('colours'),
  speak: $('speak'),
  timer: $('timer'),
  live: $('spoken'),
  overlay: $('timer-overlay'),
});
actions.stepSpeed = (step) => access.stepSpeed(step);
// A new game is not paused. Not from inside the game's start (a call into the game from
// a call out of it): once it has given the page its first turn.
games.onStarted = () => {
  actions.newGame();
  setTimeout(() => access.apply(), 0);
};
games.onSay = (text, interrupts) => access.say(text, interrupts);
games.onTurn = () => access.showOverlay();

// ---- what the tests and the benchmark read ----
window.dravick2 = {
  get state() {
    return games.current ? games.current.state : 'waiting';
  },
  retraces: () => games.retraces(),
  resyncs: () => games.resyncs(),
  game: () => games.current,
  musicStats: () => music.stats(),
  musicState: () => music.state(),
  musicVolume: () => music.volume,
  lastFrameRetrace: () => picture.lastFrameRetrace,
  // The last picture drawn, as the game gave it (ImageData).
  shownPicture: () => picture.shownImage(),
  // What the canvas shows, or its part (x, y, w, h), as ImageData; and the canvas's size.
  shownPixels: (...part) => picture.shownPixels(...part),
  shownSize: () => picture.shownSize(),
  startGame: (options) => games.start(options),
  stopGame: () => games.stop(),
  playFolder: (entries) => library.playFolder(entries),
  gesture: () => gate.gesture(),
  spoken: () => document.getElementById('spoken').textContent,
};

// ---- the first screen ----
library.showSong();
picture.fit();
const replayUrl = params.get('replay');
if (playTest) {
  // The key or button in the editor that asked for the play-test was the player's
  // gesture: the game starts at once, with no click of its own.
  gate.playNow(() => games.start(playTest.game()));
  status.say(
    playTest.watch === null
      ? `Play-test of level ${playTest.level}: Esc goes back to the editor.`
      : 'The proof, watched in a play-test: Esc, then 5 at the menu, goes back to the editor.',
    { keep: true },
  );
} else if (replayUrl) watchReplayLink(replayUrl);
else gate.show('Click or press a key to play.');
if (!playTest) $('overlay').focus({ preventScroll: true });

// Only replays of this site or of a server that allows it (CORS) can be fetched. A
// replay that cannot be had is said, and stays said, and the shipped game is offered.
async function watchReplayLink(url) {
  const name = url.split('/').pop() || url;
  const refuse = (reason) => {
    status.say(`The replay ${name} cannot be watched: ${reason}.`, { keep: true });
    gate.offerDefault(`The replay ${name} cannot be watched. Click or press a key to play.`);
  };
  const frames = framesOf(params.get('frames'));
  if (frames.error) return refuse(frames.error);
  gate.wait('Loading the replay…');
  let bytes;
  try {
    bytes = await fetchLimited(url, kFileLimit);
  } catch (error) {
    return refuse(error.message);
  }
  await library.watch(bytes, name, params.has('fast'));
}
