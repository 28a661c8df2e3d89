// SPDX-License-Identifier: GPL-3.0-or-later
// The running game: a fresh module of the wasm build (dravick2.js) per game, the page's
// side of it (Module.d2Page, called from host/web), and what the page tells it.
import { withCStrings } from './c-strings.js';

export class Games {
  // `status` (a StatusLine) shows the game's lines; `ended(entry)` hears of a game that
  // ended by itself.
  // `progress` (a Progress) hears of each level started and gives the game its file.
  // `replayOver(entry)` hears of a watched replay whose last key has played.
  // `files` (GameFiles) has the wasm and the game folder fetched as the page loaded.
  constructor({ music, picture, status, ended, progress, replayOver, files }) {
    this.files = files;
    this.replayOver = replayOver;
    this.music = music;
    this.progress = progress;
    this.picture = picture;
    this.status = status;
    this.onEnded = ended;
    this.current = null; // { module, session, state, ... }
    // The page's settings text, whose `action-`, `pad-` and `key-` lines bind the host's
    // actions and the controller as the desktop's dravick2.conf does.
    this.settingsText = () => '';
    // The game's "turn now": a message to ourselves comes back sooner than a timer.
    this.turnChannel = new MessageChannel();
    this.turnWaiter = null;
    this.turnChannel.port1.onmessage = () => {
      const wake = this.turnWaiter;
      this.turnWaiter = null;
      if (wake) wake();
    };
  }

  get running() {
    return this.current !== null && this.current.state === 'running';
  }

  pageFor(entry) {
    const { music, picture } = this;
    return {
      // When the next turn ends: the machine's next retrace is due (a paused game: it
      // looks again whether the pause has ended).
      wakeAt: (dueMs) => {
        entry.dueMs = dueMs;
      },
      untilDue: (wakeUp) => {
        this.watchReplay(entry);
        const wake = () => {
          if (this.onTurn) this.onTurn();
          wakeUp();
        };
        setTimeout(wake, Math.max(0, Math.ceil(entry.dueMs - performance.now())));
      },
      nextTask: (wakeUp) => {
        this.turnWaiter = wakeUp;
        this.turnChannel.port2.postMessage(0);
      },
      // A new picture: drawn as soon as this turn has ended where the canvas goes to the
      // compositor by itself (a turn is one retrace, so at most 70 a second), else in the
      // browser's next animation frame. A fast run draws only in animation frames, which
      // it outruns.
      frameWaits: () => {
        if (entry.frameAskedAt !== null) return;
        entry.frameAskedAt = performance.now();
        if (picture.drawsAtOnce && !entry.fast) queueMicrotask(() => this.drawNewest(entry));
        else requestAnimationFrame(() => this.drawNewest(entry));
      },
      midi: (time, bytes) => {
        entry.midiMessages++;
        if (!entry.fast) music.midi(time, bytes);
      },
      beep: () => {
        if (!entry.fast) music.beep();
      },
      // The game's pause (the Pause key, a hidden tab): the sound holds, the picture dims.
      paused: (paused) => {
        music.hold(paused);
        picture.frame.classList.toggle('paused', paused);
        if (this.onPaused) this.onPaused(paused);
      },
      levelStarted: (level) => {
        entry.levelStartedAt ??= performance.now();
        // A play-test's levels are the editor's, not the game's.
        if (!entry.fast && !entry.playTest) this.progress.reached(level);
      },
      started: (session) => {
        entry.session = session;
        entry.state = 'running';
        entry.startedAt = performance.now();
        if (!entry.fast) music.load(); // nothing to hear in a fast run
        if (this.onStarted) this.onStarted(entry);
      },
      say: (text, interrupts) => {
        if (this.onSay && !entry.fast) this.onSay(text, interrupts);
      },
      ended: (status) => {
        // The last picture outlives the game's memory (a resized canvas draws it again).
        picture.keep();
        clearInterval(entry.watchdog);
        entry.state = 'ended';
        music.reset(); // no note hangs on after the game
        music.hold(false);
        picture.frame.classList.remove('paused');
        if (this.onPaused) this.onPaused(false);
        entry.status = status;
        entry.endedAt = performance.now();
        const m = entry.module;
        entry.retraces = m ? m._d2_retraces(entry.session) : 0;
        entry.recording = m ? this.recordingOf(entry) : '';
        entry.fingerprint = m ? m.UTF8ToString(m._d2_fingerprint(entry.session)) : '';
        entry.resolveEnded(status);
        if (this.onTurn) this.onTurn();
      },
    };
  }

  // The newest picture of the game, drawn now.
  drawNewest(entry) {
    entry.frameAskedAt = null;
    if (entry.state !== 'running') return;
    const m = entry.module;
    const rgba = m._d2_take_frame(entry.session, entry.frameInfo);
    if (!rgba) return;
    const [width, height, retrace, x, y, w, h] = m.HEAP32.subarray(entry.frameInfo >> 2);
    if (entry.levelStartedAt !== undefined && entry.levelFrameAt === undefined)
      entry.levelFrameAt = performance.now();
    this.picture.draw(() => m.HEAPU8, rgba, width, height, retrace, { x, y, w, h });
  }

  // A page frozen for a while can lose its animation frame callback: a picture that has
  // waited a quarter of a second is drawn by the game's one watchdog, except on a hidden
  // page, which shows nothing until it is shown again and its frames come back.
  watch(entry) {
    entry.watchdog = setInterval(() => {
      const asked = entry.frameAskedAt;
      if (asked !== null && !document.hidden && performance.now() - asked >= 250) {
        this.drawNewest(entry);
      }
    }, 250);
  }

  // A replay's keys are all played a second after its last one: the game goes on in the
  // menu, where no key of the player's reaches it, so the page says so.
  watchReplay(entry) {
    if (entry.replayEnd === undefined || entry.replayOver || !entry.module || !entry.session) {
      return;
    }
    if (entry.module._d2_retraces(entry.session) < entry.replayEnd + 70) return;
    entry.replayOver = true;
    if (this.current === entry) this.replayOver(entry);
  }

  // Called directly, not through ccall: a ccall made while the game is suspended in a
  // turn hands back a promise.
  recordingOf(entry) {
    return entry.module.UTF8ToString(entry.module._d2_recording(entry.session));
  }

  // Starts a game: `files` are written into the game's file system first, {path: bytes},
  // and `links` made, {path: the path it stands for}. `replayEnd`: the retrace of a
  // watched replay's last key.
  async start({
    args = [],
    files = {},
    links = {},
    fast = false,
    label = '',
    replayEnd,
    playTest = false,
  } = {}) {
    await this.stop();
    this.music.reset();
    const entry = {
      state: 'starting',
      fast,
      playTest,
      askedAt: performance.now(),
      midiMessages: 0,
      session: 0,
      module: null,
      label,
      layout: 0,
      frameInfo: 0,
      frameAskedAt: null,
      dueMs: 0,
      watchdog: 0,
      replayEnd,
    };
    entry.ended = new Promise((resolve) => (entry.resolveEnded = resolve));
    this.current = entry;
    this.status.newGame();
    const options = {
      ...(this.files ? await this.files.moduleOptions() : {}),
      arguments: args,
      d2Page: this.pageFor(entry),
      print: (text) => console.log(text),
      printErr: (text) => {
        console.warn(text);
        this.status.say(text.replace(/^dravick2: /, ''));
      },
      preRun: [
        (m) => {
          m.FS.mkdirTree('/work');
          m.FS.mkdirTree('/state');
          m.FS.writeFile('/state/progress', this.progress.file());
          for (const [path, bytes] of Object.entries(files)) {
            m.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')) || '/');
            m.FS.writeFile(path, bytes);
          }
          for (const [path, target] of Object.entries(links)) {
            m.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')) || '/');
            m.FS.symlink(target, path);
          }
        },
      ],
    };
    entry.module = await window.createDravick(options);
    entry.layout = entry.module._malloc(7 * 4);
    entry.frameInfo = entry.module._malloc(7 * 4);
    if (entry.state !== 'ended') this.watch(entry);
    // The window's table of host actions and pad buttons, from the page's settings lines.
    entry.controls = withCStrings(entry.module, [this.settingsText()], (text) =>
      entry.module._d2_controls_new(text),
    );
    const said = entry.module.UTF8ToString(entry.module._d2_controls_said(entry.controls));
    if (said) this.status.say(said.trim().split('\n')[0]);
    this.picture.useLayOut((sw, sh, ow, oh, scaling, squarePixels) =>
      layOutIn(entry, sw, sh, ow, oh, scaling, squarePixels),
    );
    entry.ended.then(() => {
      if (this.current === entry && !entry.stopped) this.onEnded(entry);
    });
    return entry;
  }

  async stop() {
    const entry = this.current;
    if (!entry || entry.state === 'ended') return;
    entry.stopped = true;
    if (entry.session) entry.module._d2_quit(entry.session);
    await entry.ended;
  }

  sendKey(code, down, character) {
    if (!this.running) return;
    const { module: m, session } = this.current;
    withCStrings(m, [code], (text) => m._d2_key(session, text, down ? 1 : 0, character));
  }

  // The host's action (its name) a key asks for, through the game's table; null for a
  // key of the game's.
  actionOfKey(event) {
    const g = this.current;
    if (!g || !g.controls || g.state !== 'running') return null;
    const m = g.module;
    const modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0);
    const action = withCStrings(m, [event.code, event.key], (code, key) =>
      m._d2_action_of_key(g.controls, code, key, modifiers),
    );
    return action ? m.UTF8ToString(m._d2_action_name(action)) : null;
  }

  // A controller's reading for the game; returns the names of the actions it asked for.
  pad(reading) {
    const g = this.current;
    if (!g || !g.controls || g.state !== 'running') return [];
    const m = g.module;
    const asked = m._d2_pad(g.session, g.controls, reading.buttons, reading.x, reading.y);
    const names = [];
    for (let action = 1; action < 31; action++) {
      if (asked & (1 << action)) names.push(m.UTF8ToString(m._d2_action_name(action)));
    }
    return names;
  }

  // The player's Pause: pauses, or ends every pause (the game says which by `paused`).
  pause() {
    if (this.running) this.current.module._d2_pause(this.current.session);
  }

  releaseAllKeys() {
    if (this.running) this.current.module._d2_release_all_keys(this.current.session);
  }

  // The tab hidden or shown again: the game pauses while it is hidden.
  shown(visible) {
    if (this.running) this.current.module._d2_shown(this.current.session, visible ? 1 : 0);
  }

  retraces() {
    const g = this.current;
    return g && g.session ? g.module._d2_retraces(g.session) : 0;
  }

  resyncs() {
    const g = this.current;
    return g && g.session ? g.module._d2_resyncs(g.session) : 0;
  }
}

// The desktop's LayOutPicture, through the game's module.
function layOutIn(entry, sw, sh, ow, oh, scaling, squarePixels) {
  const m = entry.module;
  m._d2_lay_out(sw, sh, ow, oh, scaling, squarePixels ? 1 : 0, entry.layout);
  const v = m.HEAP32.subarray(entry.layout >> 2, (entry.layout >> 2) + 7);
  return { x: v[0], y: v[1], w: v[2], h: v[3], pw: v[4], ph: v[5], smooth: v[6] !== 0 };
}
