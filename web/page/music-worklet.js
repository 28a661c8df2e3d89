// SPDX-License-Identifier: GPL-3.0-or-later
// The game's music in the audio thread: FluidSynth (js-synthesizer, loaded into this
// scope before this file) plays each MIDI message at the sample of its machine time.
//
// As the desktop's synthesiser does, one machine time (the anchor) is tied to one
// sample and every other message lies at its distance from the anchor, so the spacing
// of the notes is exact whatever the page's timing. The anchor is set by the first
// message and again only when the newest message would come too late or too far ahead
// (the game's clock was put back after a hidden tab, the audio stalled).
const kDotClockHz = 25175000;
const kQueueLimit = 4096; // messages waiting for their sample; more is a stuck synth

class MusicProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.synth = null;
    this.arrived = []; // {time, bytes} since the last block
    this.scheduled = []; // {sample, bytes}, in order of sample
    this.latency = Math.round(sampleRate * 0.05); // a message sent now sounds 50 ms on
    this.slack = Math.round(sampleRate / 20);
    this.anchored = false;
    this.anchorTime = 0;
    this.anchorSample = 0;
    this.lastSample = 0;
    this.runningStatus = 0;
    this.stats = { placed: 0, late: 0, dropped: 0, maxLateFrames: 0, anchors: 0, blocks: 0 };
    this.left = new Float32Array(128);
    this.right = new Float32Array(128);
    this.port.onmessage = (e) => this.onMessage(e.data);
  }

  async onMessage(message) {
    switch (message.type) {
      case 'soundfont':
        try {
          const { Synthesizer } = globalThis.JSSynth;
          await Synthesizer.waitForWasmInitialized();
          const synth = new Synthesizer();
          synth.init(sampleRate, { initialGain: 0.5 });
          await synth.loadSFont(message.data);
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
      case 'reset':
        this.arrived = [];
        this.scheduled = [];
        if (this.synth) this.synth.midiSystemReset();
        break;
      case 'stats':
        this.port.postMessage({ type: 'stats', stats: { ...this.stats, sampleRate } });
        break;
    }
  }

  rawSample(time) {
    return this.anchorSample + Math.round(((time - this.anchorTime) * sampleRate) / kDotClockHz);
  }

  align(newest, next) {
    if (this.anchored && newest >= this.anchorTime) {
      const sample = this.rawSample(newest);
      if (sample >= next && sample <= next + this.latency + this.slack) return;
    }
    this.anchored = true;
    this.anchorTime = newest;
    this.anchorSample = next + this.latency;
    this.stats.anchors++;
  }

  place(message, next) {
    const raw = this.rawSample(message.time);
    let sample = Math.max(raw, this.lastSample);
    if (raw < next) {
      this.stats.late++;
      this.stats.maxLateFrames = Math.max(this.stats.maxLateFrames, next - raw);
      sample = Math.max(next, this.lastSample);
    }
    this.lastSample = sample;
    this.scheduled.push({ sample, bytes: message.bytes });
    this.stats.placed++;
  }

  apply(bytes) {
    const s = this.synth;
    let status = bytes[0];
    let data = 1;
    if (status < 0x80) {
      status = this.runningStatus;
      data = 0;
    } else if (status < 0xf0) {
      this.runningStatus = status;
    }
    const channel = status & 0x0f;
    const a = bytes[data];
    const b = bytes[data + 1];
    switch (status & 0xf0) {
      case 0x80:
        s.midiNoteOff(channel, a);
        break;
      case 0x90:
        s.midiNoteOn(channel, a, b);
        break;
      case 0xa0:
        s.midiKeyPressure(channel, a, b);
        break;
      case 0xb0:
        s.midiControl(channel, a, b);
        break;
      case 0xc0:
        s.midiProgramChange(channel, a);
        break;
      case 0xd0:
        s.midiChannelPressure(channel, a);
        break;
      case 0xe0:
        s.midiPitchBend(channel, a | (b << 7));
        break;
      case 0xf0:
        if (status === 0xf0) {
          // FluidSynth takes a system exclusive message without its F0 and F7.
          const end = bytes[bytes.length - 1] === 0xf7 ? bytes.length - 1 : bytes.length;
          s.midiSysEx(bytes.subarray(1, end));
        } else if (status === 0xff) {
          s.midiSystemReset();
        }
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
    if (this.arrived.length > 0) {
      this.align(this.arrived[this.arrived.length - 1].time, next);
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
