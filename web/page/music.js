// SPDX-License-Identifier: GPL-3.0-or-later
// The page's sound: an AudioContext started by the player's first click or key (the
// browsers' rule), the synthesiser's worklet with the soundfont and its module served
// beside the page, the PC speaker's beep, and one volume for both.
export class Music {
  constructor() {
    this.context = null;
    this.node = null;
    this.gain = null;
    this.volume = 0.8;
    this.ready = false;
    this.starting = null;
    this.statsWaiters = [];
    this.hidden = false; // the tab
    this.held = false; // the game paused
  }

  // Starts the sound; call it from a click or key handler. Resolves when the synthesiser
  // has its soundfont (or at once when the sound cannot start: the game plays on mute).
  start(onProgress) {
    if (this.starting) return this.starting;
    this.starting = this.open(onProgress).catch((error) => {
      console.warn('dravick2: no sound:', error);
    });
    return this.starting;
  }

  async open(onProgress) {
    const Context = window.AudioContext || window.webkitAudioContext;
    this.context = new Context({ latencyHint: 'interactive' });
    this.gain = this.context.createGain();
    this.gain.gain.value = this.volume;
    this.gain.connect(this.context.destination);
    const worklet = this.context.audioWorklet;
    // The worklet's module (the desktop's sample clock and reading of messages) is fetched
    // here: a worklet's scope cannot fetch.
    const [soundfont, core] = await Promise.all([
      fetchWithProgress('TimGM6mb.sf2', onProgress),
      fetchWithProgress('music-core.wasm'),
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
    this.node.port.postMessage({ type: 'soundfont', data: soundfont, core }, [soundfont, core]);
    await ready;
    this.ready = true;
  }

  // One MIDI message at its machine time (dot clocks since the game started).
  midi(time, bytes) {
    if (this.ready) this.node.port.postMessage({ type: 'midi', time, bytes }, [bytes.buffer]);
  }

  // A new game: the synthesiser forgets the old one's notes and places anew.
  reset() {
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
    if (this.hidden || this.held) this.context.suspend();
    else this.context.resume();
  }

  stats() {
    if (!this.ready) return Promise.resolve(null);
    return new Promise((resolve) => {
      this.statsWaiters.push(resolve);
      this.node.port.postMessage({ type: 'stats' });
    });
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
