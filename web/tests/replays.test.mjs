// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's game, run in node, replays the level-1 run and the whole game to
// the fingerprints the native build gives (the expect files the native tests hold).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { root } from './browser.mjs';

const program = path.join(root, 'build/web/web/replay_check.js');
const data = path.join(root, 'build/web-native/data');

for (const [name, replay, expect] of [
  ['the level-1 run', 'tests/fixtures/level1_run.replay', 'tests/fixtures/level1_run.expect'],
  ['the whole game', 'bench/all_levels.replay', 'bench/all_levels.expect'],
]) {
  test(`${name} replays to the native fingerprints`, () => {
    // node 18 and later load a wasm file by path only without their fetch.
    const run = spawnSync(
      process.execPath,
      [
        '--no-experimental-fetch',
        program,
        '--data',
        data,
        '--replay',
        path.join(root, replay),
        '--expect',
        path.join(root, expect),
      ],
      { encoding: 'utf8' },
    );
    assert.equal(run.status, 0, `${run.stdout}${run.stderr}`);
    assert.equal(run.stderr, '');
  });
}
