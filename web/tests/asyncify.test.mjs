// SPDX-License-Identifier: GPL-3.0-or-later
// The page's game is built with ASYNCIFY_IGNORE_INDIRECT: every function that can reach
// one of the page's turns must be reached by direct calls only (web/tools/asyncify-check.mjs).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { root } from './browser.mjs';
import { checkTurns, disassemble } from '../tools/asyncify-check.mjs';

test('the game reaches its turns by direct calls only', () => {
  const { reaching, turnsImported, problems } = checkTurns(
    disassemble(path.join(root, 'build/web/web/check/dravick2.wasm')),
  );
  assert.deepEqual(problems, []);
  // The check sees the way from the program's start to the machine's retrace wait: a
  // build without the names, or without the turns, would pass for the wrong reason.
  assert.deepEqual(turnsImported, ['d2_turn_until_due', 'd2_turn_now']);
  assert.ok(reaching.has('main'));
  assert.ok([...reaching].some((fn) => fn.startsWith('machine::Machine::In\\28')));
});

test('a pointer call or an export on the way to a turn is named', () => {
  const work = mkdtempSync(path.join(os.tmpdir(), 'dravick2-asyncify-'));
  try {
    const wasm = path.join(work, 'turns.wasm');
    execFileSync('wasm-as', [
      '-g',
      path.join(root, 'web/tests/fixtures/asyncify-turns.wat'),
      '-o',
      wasm,
    ]);
    const { reaching, problems } = checkTurns(disassemble(wasm));
    assert.deepEqual(problems, [
      'Host::WaitUntil can reach a turn and is called through a pointer',
      'd2_key can reach a turn and is exported as "d2_key" for the page to call',
    ]);
    // The run's body through invoke_vi and main are the program's own way in.
    assert.ok(reaching.has('main'));
    assert.ok(!reaching.has('Machine::OnRetraceStart'), 'its pointer call hides it');
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
