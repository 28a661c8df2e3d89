// SPDX-License-Identifier: GPL-3.0-or-later
// The game's music in the audio thread: FluidSynth (js-synthesizer, loaded into this
// scope before this file) plays each MIDI message at the sample of its machine time.
//
// Where a message lies on the sample clock and what the synthesiser is told of it are
// the desktop's own C++ (host/midi/sample_clock.cpp and synth_call.cpp), compiled into
// music-core.wasm (web/music_core.cpp), which the page hands over with the soundfont:
// one machine time (the anchor) is tied to one sample and every other message lies at
// its distance from the anchor, the anchor set again only when the newest message would
// come too late or too far ahead; data bytes are masked, short messages and system
// exclusive ones over 64 KiB are not played. This file only carries the calls out.
const kQueueLimit = 4096; // messages waiting for their sample; more is a stuck synth

// What music-core.wasm's d2_music_read answers, by the order of host::midi::SynthCall::Kind.
const kCalls = [
  'none',
  'noteOff',
  'noteOn',
  'keyPressure',
  'control',
  'program',
  'channelPressure',
  'pitchBend',
  'sysex',
  'reset',
];

// The desktop's clock and message reading, as the wasm module exports them.
class MusicCore {
  constructor(instance, rate) {
    this.x = instance.exports;
    this.x._initialize(); // a module without a main: its start-up
    this.x.d2_music_begin(rate);
    this.room = this.x.d2_music_message_room();
  }

  align(newest, next, latency) {
    this.x.d2_music_align(newest, next, latency);
  }

  // {sample, lateBy} of a message of machine time `time`.
  place(time, next) {
    const sample = this.x.d2_music_place(time, next);
    return { sample, lateBy: this.x.d2_music_late_by() };
  }

  anchors() {
    return this.x.d2_music_anchors();
  }

  // {call, channel, a, b, sysex} of one message; a message longer than the buffer is
  // longer than any the synthesiser takes.
  read(bytes) {
    if (bytes.length > this.room) return { call: 'none' };
    const memory = this.x.memory.buffer;
    const at = this.x.d2_music_message();
    new Uint8Array(memory, at, bytes.length).set(bytes);
    const [kind, channel, a, b, begin, size] = new Int32Array(
      memory,
      this.x.d2_music_read(bytes.length),
      6,
    );
    const read = { call: kCalls[kind] ?? 'none', channel, a, b };
    if (read.call === 'sysex') read.sysex = new Uint8Array(memory, at + begin, size).slice();
    return read;
  }
}

class MusicProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.synth = null;
    this.core = null;
    this.arrived = []; // {time, bytes} since the last block
    this.state = []; // bytes of the song's state that waited, applied before what arrived
    this.scheduled = []; // {sample, bytes}, in order of sample
    this.latency = 0; // frames; set with the soundfont, before anything is placed
    this.stats = {
      placed: 0,
      late: 0,
      dropped: 0,
      maxLateFrames: 0,
      anchors: 0,
      blocks: 0,
      stateApplied: 0,
    };
    this.left = new Float32Array(128);
    this.right = new Float32Array(128);
    this.port.onmessage = (e) => this.onMessage(e.data);
  }

  async onMessage(message) {
    switch (message.type) {
      case 'soundfont':
        try {
          const { instance } = await WebAssembly.instantiate(message.core, {});
          const core = new MusicCore(instance, sampleRate);
          // A message sent now sounds 50 ms on, and a block of output later: the worklet
          // renders the browser's block (baseLatency) in a burst of quanta and takes in
          // what arrived at each, so a message may wait that long to be seen.
          const block = Math.min(Math.max(Number(message.block) || 0, 0), 1);
          this.latency = Math.round(sampleRate * (0.05 + block));
          const { Synthesizer } = globalThis.JSSynth;
          await Synthesizer.waitForWasmInitialized();
          const synth = new Synthesizer();
          synth.init(sampleRate, { initialGain: 0.5 });
          await synth.loadSFont(message.data);
          this.core = core;
          this.synth = synth;
          this.port.postMessage({ type: 'ready' });
        } catch (error) {
          this.port.postMessage({ type: 'failed', error: String(error) });
        }
        break;
      case 'midi':
        if (this.arrived.length + this.scheduled.length >= kQueueLimit) {
          this.stats.dropped++;
        } else {
          this.arrived.push(message);
        }
        break;
      // The song's state kept while the music could not sound (the page's rule): it goes
      // to the synthesiser at once, ahead of every message that came after it.
      case 'state':
        if (this.state.length + message.messages.length <= kQueueLimit) {
          this.state.push(...message.messages);
        } else {
          this.stats.dropped += message.messages.length;
        }
        break;
      case 'reset':
        this.state = [];
        this.arrived = [];
        this.scheduled = [];
        if (this.synth) this.synth.midiSystemReset();
        break;
      case 'stats':
        this.port.postMessage({ type: 'stats', stats: { ...this.stats, sampleRate } });
        break;
    }
  }

  place(message, next) {
    const { sample, lateBy } = this.core.place(message.time, next);
    if (lateBy > 0) {
      this.stats.late++;
      this.stats.maxLateFrames = Math.max(this.stats.maxLateFrames, lateBy);
    }
    this.scheduled.push({ sample, bytes: message.bytes });
    this.stats.placed++;
  }

  apply(bytes) {
    const s = this.synth;
    const { call, channel, a, b, sysex } = this.core.read(bytes);
    switch (call) {
      case 'noteOff':
        s.midiNoteOff(channel, a);
        break;
      case 'noteOn':
        s.midiNoteOn(channel, a, b);
        break;
      case 'keyPressure':
        s.midiKeyPressure(channel, a, b);
        break;
      case 'control':
        s.midiControl(channel, a, b);
        break;
      case 'program':
        s.midiProgramChange(channel, a);
        break;
      case 'channelPressure':
        s.midiChannelPressure(channel, a);
        break;
      case 'pitchBend':
        s.midiPitchBend(channel, a);
        break;
      case 'sysex':
        s.midiSysEx(sysex);
        break;
      case 'reset':
        s.midiSystemReset();
        break;
    }
  }

  render(from, to) {
    this.synth.render([this.left.subarray(from, to), this.right.subarray(from, to)]);
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const frames = out[0].length;
    const next = currentFrame;
    this.stats.blocks++;
    if (!this.synth) {
      this.arrived = [];
      return true;
    }
    for (const bytes of this.state) this.apply(bytes);
    this.stats.stateApplied += this.state.length;
    this.state = [];
    if (this.arrived.length > 0) {
      this.core.align(this.arrived[this.arrived.length - 1].time, next, this.latency);
      this.stats.anchors = this.core.anchors();
      for (const message of this.arrived) this.place(message, next);
      this.arrived = [];
    }
    // Render up to each message's sample, apply it, go on.
    let done = 0;
    let taken = 0;
    while (taken < this.scheduled.length && this.scheduled[taken].sample < next + frames) {
      const at = Math.max(done, this.scheduled[taken].sample - next);
      if (at > done) {
        this.render(done, at);
        done = at;
      }
      this.apply(this.scheduled[taken].bytes);
      taken++;
    }
    if (done < frames) this.render(done, frames);
    if (taken > 0) this.scheduled.splice(0, taken);
    out[0].set(this.left.subarray(0, frames));
    if (out.length > 1) out[1].set(this.right.subarray(0, frames));
    return true;
  }
}

registerProcessor('dravick2-music', MusicProcessor);
