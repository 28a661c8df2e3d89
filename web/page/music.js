// SPDX-License-Identifier: GPL-3.0-or-later
// The page's sound: an AudioContext created and resumed inside the player's first click,
// tap or key (the browsers' rule), the synthesiser's worklet with the soundfont and its
// module served beside the page, the PC speaker's beep, and one volume for both.
//
// The game never waits for the sound. Until the synthesiser has its soundfont and the
// browser lets the context run, the music keeps what sets the song's state (programs,
// controllers, pitch bends: host::midi::KeptUntilSynthReady, the desktop's rule for a
// synthesiser still loading, read through music-core.wasm) and lets the notes go; once
// it can sound, the kept state goes first and the song joins where the game is, with its
// own instruments, as the desktop's does when its soundfont comes late.
export class Music {
  constructor() {
    this.context = null;
    this.node = null;
    this.gain = null;
    this.volume = 0.8;
    this.ready = false; // the synthesiser has its soundfont
    this.starting = null;
    this.loadNow = null; // starts loading the synthesiser, until it has been called
    this.statsWaiters = [];
    this.hidden = false; // the tab
    this.held = false; // the game paused
    this.waiting = new WaitingState();
    // The worklet's module, fetched as the page loads: it is small, and the page reads
    // the kept-state rule from it before the synthesiser exists.
    this.coreBytes = fetchWithProgress('music-core.wasm').catch(() => null);
    this.coreBytes.then((bytes) => this.waiting.useCore(bytes));
  }

  // Starts the sound; call it from a click, tap or key handler: the context is created
  // and resumed here, in the handler, where the browser allows it. Resolves when the
  // synthesiser has its soundfont (or at once when the sound cannot start: the game
  // plays on mute), which it begins to load at `load()`. A later call (another gesture)
  // resumes a context the browser held.
  start(onProgress) {
    if (this.starting) {
      this.wake();
      return this.starting;
    }
    try {
      const Context = window.AudioContext || window.webkitAudioContext;
      // The audio in blocks of about a thousand frames, as the desktop's (1,024 frames):
      // the shortest the browser offers (10 ms in Chromium) woke its audio threads twice
      // as often, and the song's notes are placed ahead of their time anyway.
      this.context = new Context({ latencyHint: 'playback' });
    } catch (error) {
      console.warn('dravick2: no sound:', error);
      this.starting = Promise.resolve();
      return this.starting;
    }
    // Explicitly, in this handler: some browsers make a context suspended even here.
    this.context.resume().catch(() => {});
    this.context.addEventListener('statechange', () => this.flushWhenSounding());
    // Any later gesture of the player's may let a held context run: the events that count
    // as one (a touch counts as it ends).
    for (const type of ['keydown', 'mousedown', 'pointerup', 'touchend']) {
      window.addEventListener(type, () => this.wake(), { capture: true });
    }
    // The synthesiser's modules and soundfont are asked for once the game runs (load),
    // when the page's thread is idle: fetched beside the game's start they took its thread
    // from it, and the first picture came later.
    this.starting = new Promise((resolve) => (this.loadNow = resolve))
      .then(() => this.open(onProgress))
      .catch((error) => {
        console.warn('dravick2: no sound:', error);
      });
    return this.starting;
  }

  // The game is running: the synthesiser loads in the page's next idle moment (at once
  // where the browser cannot say when that is), at most a second on.
  load() {
    const loadNow = this.loadNow;
    if (!loadNow) return;
    this.loadNow = null;
    if (window.requestIdleCallback) window.requestIdleCallback(() => loadNow(), { timeout: 1000 });
    else setTimeout(loadNow, 0);
  }

  // The context resumed, in the handler of a gesture, unless the game holds the sound.
  wake() {
    const c = this.context;
    if (c && c.state === 'suspended' && !this.hidden && !this.held) c.resume().catch(() => {});
  }

  get sounding() {
    return this.ready && this.context.state === 'running';
  }

  async open(onProgress) {
    this.gain = this.context.createGain();
    this.gain.gain.value = this.volume;
    this.gain.connect(this.context.destination);
    const worklet = this.context.audioWorklet;
    // The worklet's module (the desktop's sample clock and reading of messages) is fetched
    // here: a worklet's scope cannot fetch.
    const [soundfont, core] = await Promise.all([
      fetchWithProgress('TimGM6mb.sf2', onProgress),
      this.coreBytes.then((bytes) => {
        if (!bytes) throw new Error('music-core.wasm could not be had');
        return bytes.slice(0);
      }),
      worklet
        .addModule('synth/libfluidsynth-2.4.6.js')
        .then(() => worklet.addModule('synth/js-synthesizer.worklet.min.js'))
        .then(() => worklet.addModule('music-worklet.js')),
    ]);
    this.node = new AudioWorkletNode(this.context, 'dravick2-music', {
      numberOfInputs: 0,
      outputChannelCount: [2],
    });
    this.node.connect(this.gain);
    const ready = new Promise((resolve, reject) => {
      this.node.port.onmessage = (e) => {
        if (e.data.type === 'ready') resolve();
        if (e.data.type === 'failed') reject(new Error(e.data.error));
        if (e.data.type === 'stats') this.statsWaiters.splice(0).forEach((w) => w(e.data.stats));
      };
    });
    this.node.port.postMessage(
      { type: 'soundfont', data: soundfont, core, block: this.context.baseLatency || 0 },
      [soundfont, core],
    );
    await ready;
    this.ready = true;
    this.flushWhenSounding();
  }

  // The state kept while the music could not sound goes to the synthesiser first.
  flushWhenSounding() {
    if (!this.sounding || this.waiting.empty) return;
    const messages = this.waiting.take();
    this.node.port.postMessage({ type: 'state', messages });
  }

  // One MIDI message at its machine time (dot clocks since the game started).
  midi(time, bytes) {
    if (this.sounding) {
      this.flushWhenSounding();
      this.node.port.postMessage({ type: 'midi', time, bytes }, [bytes.buffer]);
    } else {
      this.waiting.add(bytes);
    }
  }

  // A new game: the synthesiser forgets the old one's notes and places anew.
  reset() {
    this.waiting.clear();
    if (this.ready) this.node.port.postMessage({ type: 'reset' });
  }

  // The PC speaker: a tenth of a second of its 896 Hz square wave (the BIOS's beep).
  beep() {
    if (!this.context || this.context.state !== 'running') return;
    const tone = this.context.createOscillator();
    const level = this.context.createGain();
    tone.type = 'square';
    tone.frequency.value = 896;
    level.gain.value = 0.15;
    tone.connect(level).connect(this.gain);
    const now = this.context.currentTime;
    tone.start(now);
    tone.stop(now + 0.1);
  }

  setVolume(volume) {
    this.volume = volume;
    if (this.gain) this.gain.gain.setTargetAtTime(volume, this.context.currentTime, 0.01);
  }

  // A hidden page plays nothing: the game waits for animation frames, and held notes
  // would hang on. Nor does a paused game (`hold`): its clock stands, and the sound holds
  // until it goes on.
  pause(hidden) {
    this.hidden = hidden;
    this.suspendOrResume();
  }

  hold(held) {
    this.held = held;
    this.suspendOrResume();
  }

  suspendOrResume() {
    if (!this.context) return;
    // Without a gesture yet the browser may hold a resume back: it runs at the next one.
    if (this.hidden || this.held) this.context.suspend().catch(() => {});
    else this.context.resume().catch(() => {});
  }

  // The worklet's counts, with the page's own of what waited: `kept` messages went to
  // the synthesiser late, `letGo` notes were not played at all.
  stats() {
    if (!this.ready) return Promise.resolve(null);
    return new Promise((resolve) => {
      this.statsWaiters.push(resolve);
      this.node.port.postMessage({ type: 'stats' });
    }).then((stats) => ({ ...stats, kept: this.waiting.kept, letGo: this.waiting.letGo }));
  }

  // What the page knows of the sound at once, without asking the worklet.
  state() {
    return {
      context: this.context ? this.context.state : 'none',
      ready: this.ready,
      waiting: this.waiting.messages.length + this.waiting.unread.length,
      kept: this.waiting.kept,
      letGo: this.waiting.letGo,
    };
  }
}

// The messages of a song that wait for the synthesiser: its state only, at most as many
// as the desktop keeps, the oldest going first. A message that comes before the rule's
// module is read waits unread (a moment at most: the module is fetched as the page loads).
class WaitingState {
  constructor() {
    this.core = null;
    this.limit = 1024;
    this.messages = [];
    this.unread = [];
    this.kept = 0; // messages handed over late, in all
    this.letGo = 0; // notes never played
  }

  async useCore(bytes) {
    if (!bytes) return;
    try {
      const { instance } = await WebAssembly.instantiate(bytes, {});
      const x = instance.exports;
      x._initialize();
      this.core = x;
      this.limit = x.d2_music_kept_limit();
    } catch (error) {
      console.warn('dravick2: the music cannot keep its state:', error);
      return;
    }
    const unread = this.unread.splice(0);
    for (const bytes of unread) this.add(bytes);
  }

  get empty() {
    return this.messages.length === 0;
  }

  isKept(bytes) {
    const room = this.core.d2_music_message_room();
    if (bytes.length > room) return false;
    new Uint8Array(this.core.memory.buffer, this.core.d2_music_message(), bytes.length).set(bytes);
    return this.core.d2_music_kept_until_ready(bytes.length) === 1;
  }

  add(bytes) {
    if (!this.core) {
      if (this.unread.length >= 4 * this.limit) this.unread.shift();
      this.unread.push(bytes);
      return;
    }
    if (!this.isKept(bytes)) {
      this.letGo++;
      return;
    }
    if (this.messages.length >= this.limit) this.messages.shift();
    this.messages.push(bytes);
  }

  take() {
    const messages = this.messages.splice(0);
    this.kept += messages.length;
    return messages;
  }

  clear() {
    this.messages = [];
    this.unread = [];
  }
}

async function fetchWithProgress(url, onProgress) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  const total = Number(response.headers.get('Content-Length')) || 0;
  if (!response.body || !total || !onProgress) return response.arrayBuffer();
  const reader = response.body.getReader();
  const bytes = new Uint8Array(total);
  let at = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    bytes.set(value.subarray(0, Math.max(0, Math.min(value.length, total - at))), at);
    at += value.length;
    onProgress(Math.min(at / total, 1));
  }
  return bytes.buffer;
}
