// SPDX-License-Identifier: GPL-3.0-or-later
// The page's music worklet in node, on a stand-in for the browser's audio thread and
// FluidSynth: it tells the synthesiser of each message of the shared table
// (tests/fixtures/synth_calls.txt) what the desktop's synthesiser is told, since both
// read messages with the same C++ (music-core.wasm), and places messages on the sample
// clock at their distance in machine time.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { root } from './browser.mjs';

const kRate = 48000;
const kDotClockHz = 25175000;
const worklet = readFileSync(path.join(root, 'web/page/music-worklet.js'), 'utf8');
const core = readFileSync(path.join(root, 'build/web/web/music-core.wasm'));

// The table: "HEX HEX*COUNT ... -> CALL" lines.
function readTable() {
  const text = readFileSync(path.join(root, 'tests/fixtures/synth_calls.txt'), 'utf8');
  return text
    .split('\n')
    .filter((line) => line.includes(' -> ') && !line.startsWith('#'))
    .map((line) => {
      const [bytes, call] = line.split(' -> ');
      const list = [];
      for (const word of bytes.trim().split(/\s+/)) {
        const [hex, count = '1'] = word.split('*');
        for (let i = 0; i < Number(count); i++) list.push(parseInt(hex, 16));
      }
      return { line, bytes: Uint8Array.from(list), call };
    });
}

// The synthesiser's calls, written as the table writes them.
class SynthStandIn {
  constructor(calls) {
    this.calls = calls;
  }
  static waitForWasmInitialized() {
    return Promise.resolve();
  }
  init() {}
  async loadSFont() {}
  render() {}
  midiNoteOff(c, a) {
    this.calls.push({ call: `note-off ${c} ${a}` });
  }
  midiNoteOn(c, a, b) {
    this.calls.push({ call: `note-on ${c} ${a} ${b}` });
  }
  midiKeyPressure(c, a, b) {
    this.calls.push({ call: `key-pressure ${c} ${a} ${b}` });
  }
  midiControl(c, a, b) {
    this.calls.push({ call: `control ${c} ${a} ${b}` });
  }
  midiProgramChange(c, a) {
    this.calls.push({ call: `program ${c} ${a}` });
  }
  midiChannelPressure(c, a) {
    this.calls.push({ call: `channel-pressure ${c} ${a}` });
  }
  midiPitchBend(c, a) {
    this.calls.push({ call: `pitch-bend ${c} ${a}` });
  }
  midiSysEx(bytes) {
    this.calls.push({ call: `sysex ${bytes.length}`, bytes });
  }
  midiSystemReset() {
    this.calls.push({ call: 'reset' });
  }
}

// The worklet in a scope of its own, as the browser's audio thread runs it.
async function startWorklet() {
  const calls = [];
  const scope = { sampleRate: kRate, currentFrame: 0, WebAssembly, console };
  scope.globalThis = scope;
  scope.AudioWorkletProcessor = class {
    constructor() {
      this.port = { postMessage: (m) => scope.posted.push(m) };
    }
  };
  scope.registerProcessor = (name, processor) => (scope.Processor = processor);
  scope.posted = [];
  scope.JSSynth = {
    Synthesizer: class extends SynthStandIn {
      constructor() {
        super(calls);
      }
    },
  };
  vm.runInNewContext(worklet, scope);
  const processor = new scope.Processor();
  await processor.onMessage({ type: 'soundfont', data: new ArrayBuffer(0), core });
  assert.equal(JSON.stringify(scope.posted), '[{"type":"ready"}]');
  // One block of 128 frames at the audio thread's clock.
  const run = (blocks) => {
    for (let i = 0; i < blocks; i++) {
      processor.process([], [[new Float32Array(128), new Float32Array(128)]]);
      scope.currentFrame += 128;
    }
  };
  return { processor, calls, run };
}

test("the worklet tells the synthesiser what the desktop's tells it, message by message", async () => {
  const { processor, calls, run } = await startWorklet();
  const table = readTable();
  assert.ok(table.length > 0);
  for (const { bytes } of table) processor.onMessage({ type: 'midi', time: 0, bytes });
  run(40); // past the 50 ms the first message is placed ahead
  const wanted = table.filter((c) => c.call !== 'none');
  assert.deepEqual(
    calls.map((c) => c.call),
    wanted.map((c) => c.call),
  );
  // A system exclusive message's bytes are those between F0 and F7.
  calls.forEach((c, i) => {
    if (c.bytes) {
      assert.deepEqual(
        Array.from(c.bytes),
        Array.from(wanted[i].bytes.subarray(1, 1 + c.bytes.length)),
      );
    }
  });
});

test('the worklet places messages at their distance in machine time, 50 ms ahead', async () => {
  const { processor, run } = await startWorklet();
  const tenMs = kDotClockHz / 100;
  processor.onMessage({ type: 'midi', time: 0, bytes: Uint8Array.of(0x90, 60, 100) });
  processor.onMessage({ type: 'midi', time: tenMs, bytes: Uint8Array.of(0x80, 60, 0) });
  run(1);
  // The newest is tied to the sample 50 ms after the block; the other lies 10 ms before.
  assert.deepEqual(
    Array.from(processor.scheduled, (m) => m.sample),
    [0.04 * kRate, 0.05 * kRate],
  );
  assert.equal(processor.stats.late, 0);
});

// The song's state kept while the music could not sound goes to the synthesiser in the
// first block, in its order and ahead of every message that came after it.
test('kept state is applied at once, ahead of the messages after it', async () => {
  const { processor, calls, run } = await startWorklet();
  processor.onMessage({
    type: 'state',
    messages: [Uint8Array.of(0xc0, 10), Uint8Array.of(0xb0, 7, 90)],
  });
  processor.onMessage({ type: 'midi', time: 0, bytes: Uint8Array.of(0x90, 60, 100) });
  run(1);
  assert.deepEqual(
    calls.map((c) => c.call),
    ['program 0 10', 'control 0 7 90'],
  );
  run(40);
  assert.deepEqual(
    calls.map((c) => c.call),
    ['program 0 10', 'control 0 7 90', 'note-on 0 60 100'],
  );
  assert.equal(processor.stats.stateApplied, 2);
});
