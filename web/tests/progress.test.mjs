// SPDX-License-Identifier: GPL-3.0-or-later
// What the page keeps and says between games: the highest level reached across a
// reload, offered as "Continue from level N"; a watched replay that has played its last
// key says so and offers a game; a folder that holds no game leaves the game alone.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openSite, recordingOf, sleep } from './browser.mjs';

let site;
let page;

before(async () => {
  site = await openSite();
  page = site.page;
  await page.goto(site.base, { waitUntil: 'load' });
});
after(async () => site && site.close());

const recording = () => recordingOf(page);

async function press(code) {
  await page.keyboard.down(code);
  await sleep(60);
  await page.keyboard.up(code);
  await sleep(60);
}

test('a level reached by its password is kept across a reload and continued from', async () => {
  assert.equal(await page.$eval('#continue', (e) => e.hidden), true);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
  // Through the opening pictures to the menu, then "2": the password's prompt.
  for (let i = 0; i < 12 && !(await recording()).includes(' down 2\n'); i++) {
    await press('Digit2');
    await sleep(900);
  }
  await sleep(500);
  for (const letter of 'wombat') await press(`Key${letter.toUpperCase()}`);
  await press('Enter');
  await page.waitForFunction(() => !document.getElementById('continue').hidden, {
    timeout: 15000,
  });
  assert.equal(await page.$eval('#continue', (e) => e.textContent), 'Continue from level 2');
  await page.reload({ waitUntil: 'load' });
  assert.equal(await page.$eval('#continue', (e) => e.hidden), false);
  await page.click('#continue');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
  // The game's menu starts on level 2, as --continue starts it on the desktop.
  assert.match(await recording(), /^level 2$/m);
});

test('a watched replay that has played its last key says so and offers a game', async () => {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'dravick2-short-'));
  try {
    const file = path.join(folder, 'short.replay');
    writeFileSync(file, 'seed 7\n30 down Space\n32 up Space\n');
    const input = await page.$('#pick-replay');
    await input.uploadFile(file);
    await page.waitForFunction(
      () => window.dravick2.game().label === 'short.replay' && window.dravick2.state === 'running',
      { timeout: 20000 },
    );
    await page.waitForFunction(() => !document.getElementById('overlay').hidden, {
      timeout: 10000,
    });
    assert.match(await page.$eval('#overlay-text', (e) => e.textContent), /played to its end/);
    assert.match(await page.$eval('#message', (e) => e.textContent), /short\.replay/);
    await page.click('#overlay');
    await page.waitForFunction(
      () => window.dravick2.game().label === '' && window.dravick2.state === 'running',
      { timeout: 20000 },
    );
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('a folder that holds no game is said, and the game being played goes on', async () => {
  const before = await page.evaluate(() => window.dravick2.game().startedAt);
  await page.evaluate(async () => {
    const file = new File(['not a game'], 'notes.txt');
    try {
      await window.dravick2.playFolder([{ path: 'Holiday/notes.txt', file }]);
    } catch (error) {
      document.getElementById('message').textContent = error.message;
    }
  });
  assert.match(await page.$eval('#message', (e) => e.textContent), /Holiday holds no game/);
  assert.equal(await page.evaluate(() => window.dravick2.state), 'running');
  assert.equal(await page.evaluate(() => window.dravick2.game().startedAt), before);
});
