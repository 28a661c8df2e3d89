// SPDX-License-Identifier: GPL-3.0-or-later
// The window's host actions and controllers in the page: a virtual game controller (the
// Gamepad API stubbed with the standard mapping) plays and pauses the game, the Pause
// key pauses it, Ctrl+M mutes it and the volume keys end the mute.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { countColourOf, openSite, recordingOf, sleep } from './browser.mjs';

let site;
let page;

before(async () => {
  site = await openSite();
  page = site.page;
  // One controller, its buttons and stick set by the test through window.virtualPad.
  await page.evaluateOnNewDocument(() => {
    const pad = {
      id: 'Virtual pad (STANDARD GAMEPAD)',
      index: 0,
      connected: true,
      mapping: 'standard',
      timestamp: 0,
      axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    window.virtualPad = {
      pad,
      press(index, down) {
        pad.buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
      },
      stick(x, y) {
        pad.axes = [x, y, 0, 0];
      },
      plugIn() {
        window.dispatchEvent(new Event('gamepadconnected'));
      },
    };
    navigator.getGamepads = () => [pad, null, null, null];
  });
  await page.goto(site.base, { waitUntil: 'load' });
});
after(async () => site && site.close());

const recording = () => recordingOf(page);
const retraces = () => page.evaluate(() => window.dravick2.retraces());

async function padPress(index, holdMs = 100) {
  await page.evaluate((i) => window.virtualPad.press(i, true), index);
  await sleep(holdMs);
  await page.evaluate((i) => window.virtualPad.press(i, false), index);
  await sleep(100);
}

const countColour = (r, g, b) => countColourOf(page, r, g, b);

test('a standard controller plays: A is "1", the stick walks Dravick', async () => {
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
  await page.evaluate(() => window.virtualPad.plugIn());
  let level1 = false;
  for (let i = 0; i < 10 && !level1; i++) {
    await padPress(0);
    await sleep(1400);
    level1 = (await countColour(85, 255, 255)) > 5000;
  }
  assert.ok(level1, 'no level 1 on the canvas');
  assert.match(await recording(), / down 1\n/);
  await page.evaluate(() => window.virtualPad.stick(0.95, 0.05));
  await sleep(600);
  await page.evaluate(() => window.virtualPad.stick(0, 0));
  await sleep(200);
  assert.match(await recording(), / down Right\n\d+ up Right\n/);
});

test('Start pauses the game and goes on; a stick let go in the pause is let go', async () => {
  await page.evaluate(() => window.virtualPad.stick(0, 0.9));
  await sleep(200);
  await padPress(9);
  assert.equal(await page.$eval('#frame', (e) => e.classList.contains('paused')), true);
  await page.evaluate(() => window.virtualPad.stick(0, 0));
  const r0 = await retraces();
  await sleep(700);
  assert.equal(await retraces(), r0, 'the game went on in the pause');
  await padPress(9);
  await sleep(500);
  assert.ok((await retraces()) > r0 + 20, 'the game did not go on');
  assert.equal(await page.$eval('#frame', (e) => e.classList.contains('paused')), false);
  // Down went down before the pause and up in it: the machine has it up.
  assert.match(await recording(), / down Down\n\d+ up Down\n/);
});

test("the Pause key and the page's button pause; keys in the pause go nowhere", async () => {
  await page.focus('#frame');
  await page.keyboard.press('Pause');
  const r0 = await retraces();
  await page.keyboard.press('ArrowLeft');
  await sleep(500);
  assert.equal(await retraces(), r0);
  assert.equal(await page.$eval('#pause', (e) => e.getAttribute('aria-pressed')), 'true');
  await page.click('#pause');
  await sleep(400);
  assert.ok((await retraces()) > r0 + 10);
  assert.doesNotMatch(await recording(), / down Left\n/);
});

test('Ctrl+M mutes and Ctrl+minus steps the volume down and ends the mute', async () => {
  const volume = () => page.evaluate(() => window.dravick2.musicVolume());
  await page.focus('#frame');
  const before = await page.$eval('#volume', (e) => Number(e.value));
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyM');
  await page.keyboard.up('Control');
  assert.equal(await volume(), 0);
  assert.equal(await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')), 'true');
  await page.keyboard.down('Control');
  await page.keyboard.press('Minus');
  await page.keyboard.up('Control');
  assert.equal(await page.$eval('#volume', (e) => Number(e.value)), before - 10);
  assert.ok(Math.abs((await volume()) - (before - 10) / 100) < 1e-9);
  assert.equal(await page.$eval('#mute', (e) => e.getAttribute('aria-pressed')), 'false');
  // None of them reached the game.
  assert.doesNotMatch(await recording(), / down (M|Minus)\n/);
});

test('F9 and F10 step the speed as in the window, and never reach the game', async () => {
  await page.focus('#frame');
  const speed = () => page.$eval('#speed', (e) => e.value);
  const before = Number(await speed());
  await page.keyboard.press('F9');
  assert.equal(Number(await speed()), before - 10);
  await page.keyboard.press('F10');
  assert.equal(Number(await speed()), before);
  assert.doesNotMatch(await recording(), / down F(9|10)\n/);
});

test("the settings are kept under the desktop's names, and a binding line put there binds", async () => {
  const kept = await page.evaluate(() => localStorage.getItem('dravick2.conf'));
  const table = await page.evaluate(() => {
    const g = window.dravick2.game();
    return JSON.parse(g.module.UTF8ToString(g.module._d2_settings_table(g.controls)));
  });
  const specs = new Map(table.map((spec) => [spec.name, spec]));
  for (const line of kept.trim().split('\n')) {
    const [name, value] = line.split(' = ');
    if (name === 'touch-pad') continue; // the page's own
    const spec = specs.get(name);
    assert.ok(spec, `${name} is not a setting of the desktop's`);
    if (spec.kind === 'choice') assert.ok(spec.choices.split('|').includes(value), line);
    if (spec.kind === 'switch') assert.ok(['yes', 'no'].includes(value), line);
    if (spec.kind === 'whole-number') assert.ok(value >= spec.low && value <= spec.high, line);
  }
  // F8 for the mute, as a dravick2.conf line would have it; the next game takes it.
  await page.evaluate(
    (text) => localStorage.setItem('dravick2.conf', text + 'action-mute = F8\n'),
    kept,
  );
  await page.reload({ waitUntil: 'load' });
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
  await page.focus('#frame');
  const muted = () => page.$eval('#mute', (e) => e.getAttribute('aria-pressed'));
  const wasMuted = await muted();
  await page.keyboard.press('F8');
  assert.notEqual(await muted(), wasMuted, 'F8 did not work the mute');
  assert.doesNotMatch(await recording(), / down F8\n/);
});

test("an earlier page's settings are taken over under the new names", async () => {
  await page.evaluate(() => {
    localStorage.removeItem('dravick2.conf');
    localStorage.setItem('dravick2.settings', JSON.stringify({ scaling: 'nearest', volume: 30 }));
  });
  await page.reload({ waitUntil: 'load' });
  assert.equal(await page.$eval('#scaling', (e) => e.value), 'nearest');
  assert.equal(await page.$eval('#volume', (e) => e.value), '30');
  await page.select('#scaling', 'sharp');
  const kept = await page.evaluate(() => [
    localStorage.getItem('dravick2.conf'),
    localStorage.getItem('dravick2.settings'),
  ]);
  assert.match(kept[0], /^scale = sharp\n/m);
  assert.match(kept[0], /^volume = 30$/m);
  assert.equal(kept[1], null);
});
