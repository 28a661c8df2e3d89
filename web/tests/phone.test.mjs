// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a phone (a phone's viewport, touch, no keyboard): a tap starts it, the
// on-screen pad plays level 1 and types a password through the system keyboard's field,
// a swipe on the picture stays in the page, and the game played by touch replays to the
// same fingerprint natively.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { KnownDevices } from 'puppeteer-core';
import { checkSite, countColourOf, openSite, recordingOf, sleep } from './browser.mjs';

const phone = KnownDevices['iPhone 13'];
let site;
let page;

before(async () => {
  // The check site: the shipped page on the check build of the game, whose fast runs give
  // the fingerprint the touch game's replay is held to.
  site = await openSite({ folder: checkSite });
  page = site.page;
  await page.emulate(phone);
  // A page before ours, so that a swipe back would have somewhere to go.
  await page.goto(`${site.base}favicon.svg`);
  await page.goto(site.base, { waitUntil: 'load' });
});
after(async () => site && site.close());

const box = (selector) =>
  page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height };
  });
const centre = (b) => ({ x: b.x + b.w / 2, y: b.y + b.h / 2 });
const overlaps = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

const countColour = (r, g, b) => countColourOf(page, r, g, b);

// A finger on the pad's key (or anywhere), held for `ms`.
async function hold(point, ms = 80) {
  await page.touchscreen.touchStart(point.x, point.y);
  await sleep(ms);
  await page.touchscreen.touchEnd();
}
const padKey = (code) => `#pad-keys [data-code="${code}"]`;

test('a tap starts the game; the pad sits beside the picture, never over it', async () => {
  await page.tap('#overlay');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
  const frame = await box('#frame');
  const view = page.viewport();
  // The whole picture is in the view, as wide as the phone allows.
  assert.ok(frame.y >= 0 && frame.y + frame.h <= view.height, JSON.stringify(frame));
  assert.ok(frame.w >= view.width - 40, JSON.stringify(frame));
  for (const selector of ['#dpad', ...['Digit1', 'Digit2', 'Digit3', 'Escape'].map(padKey)]) {
    const b = await box(selector);
    assert.ok(b.w >= 48 && b.h >= 48, `${selector} ${JSON.stringify(b)}`);
    assert.ok(!overlaps(b, frame), `${selector} is over the picture`);
    assert.ok(b.y + b.h <= view.height, `${selector} is off the screen`);
  }
});

test('a sideways swipe on the picture stays in the page', async () => {
  const frame = await box('#frame');
  const y = frame.y + frame.h / 2;
  for (const [from, to] of [
    [frame.x + 5, frame.x + frame.w - 5],
    [frame.x + frame.w - 5, frame.x + 5],
  ]) {
    await page.touchscreen.touchStart(from, y);
    for (let i = 1; i <= 8; i++) await page.touchscreen.touchMove(from + ((to - from) * i) / 8, y);
    await page.touchscreen.touchEnd();
    await sleep(700);
  }
  assert.equal(page.url(), site.base);
  assert.equal(await page.evaluate(() => window.dravick2.state), 'running');
});

test('the pad plays level 1: "1" starts it and the arrows walk Dravick to the gold', async () => {
  const one = centre(await box(padKey('Digit1')));
  let level1 = false;
  for (let i = 0; i < 10 && !level1; i++) {
    await hold(one);
    await sleep(1500);
    level1 = (await countColour(85, 255, 255)) > 5000; // level 1's Ice walls
  }
  assert.ok(level1, 'no level 1 on the canvas');
  await sleep(1000);
  const counter = () =>
    page.evaluate(() => {
      const c = window.dravick2.shownSize();
      return Array.from(window.dravick2.shownPixels(0, 0, c.width / 5, c.height / 10).data);
    });
  const still = await counter();
  // The d-pad's right, held: Dravick walks right along the top row, taking gold.
  const dpad = await box('#dpad');
  await hold({ x: dpad.x + dpad.w * 0.9, y: dpad.y + dpad.h / 2 }, 1500);
  await sleep(300);
  const now = await counter();
  let differing = 0;
  for (let i = 0; i < now.length; i += 4) if (now[i] !== still[i]) differing++;
  assert.ok(differing > 50, 'the gold counter did not change');
  const recording = await recordingOf(page);
  assert.match(recording, / down 1\n/);
  assert.match(recording, / down Right\n/);
});

test('a diagonal on the pad holds two arrows, the middle none', async () => {
  const dpad = await box('#dpad');
  const held = async () => {
    await sleep(100);
    return page.$$eval('#dpad .dpad-mark.on', (marks) => marks.map((m) => m.classList[1]).sort());
  };
  await page.touchscreen.touchStart(dpad.x + dpad.w * 0.85, dpad.y + dpad.h * 0.15);
  assert.deepEqual(await held(), ['right', 'up']);
  await page.touchscreen.touchMove(dpad.x + dpad.w / 2 + 2, dpad.y + dpad.h / 2 + 2);
  assert.deepEqual(await held(), []);
  await page.touchscreen.touchMove(dpad.x + dpad.w * 0.1, dpad.y + dpad.h * 0.52);
  assert.deepEqual(await held(), ['left']);
  await page.touchscreen.touchEnd();
  assert.deepEqual(await held(), []);
});

test('the game played by touch replays to the same fingerprint natively', async () => {
  const bench = process.env.D2_BENCH_REPLAY;
  assert.ok(bench, 'D2_BENCH_REPLAY names no native bench_replay');
  await page.evaluate(() => window.dravick2.stopGame());
  const recording = await page.evaluate(() => window.dravick2.game().recording);
  const last = Math.max(...[...recording.matchAll(/^(\d+) /gm)].map((m) => Number(m[1])));
  const frames = last + 300;
  const folder = mkdtempSync(path.join(os.tmpdir(), 'dravick2-touch-'));
  try {
    const replay = path.join(folder, 'touch.replay');
    const expect = path.join(folder, 'touch.expect');
    writeFileSync(replay, recording);
    writeFileSync(expect, `frames ${frames}\n`);
    const run = spawnSync(
      bench,
      ['--data', process.env.D2_GAME_DATA, '--replay', replay, '--expect', expect, '--update'],
      { encoding: 'utf8' },
    );
    assert.equal(run.status, 0, run.stdout + run.stderr);
    const native = readFileSync(expect, 'utf8');
    const fingerprint = await page.evaluate(
      async (text, n) => {
        const game = await window.dravick2.startGame({
          args: ['--replay', '/work/touch.replay', '--fast', '--frames', String(n)],
          files: { '/work/touch.replay': new TextEncoder().encode(text) },
          fast: true,
        });
        await game.ended;
        return game.fingerprint;
      },
      recording,
      frames,
    );
    const lines = fingerprint.split('\n').filter(Boolean);
    assert.equal(lines.length, 4, fingerprint);
    for (const line of lines) assert.ok(native.includes(`${line}\n`), `${line}: not native's`);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test("a password typed through the system keyboard's field reaches the game", async () => {
  await page.waitForFunction(() => !document.getElementById('overlay').hidden);
  await page.tap('#overlay');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
  const recording = () => recordingOf(page);
  const two = centre(await box(padKey('Digit2')));
  for (let i = 0; i < 12 && !(await recording()).includes(' down 2\n'); i++) {
    await hold(two);
    await sleep(900);
  }
  await sleep(500);
  await page.tap('#pad-type');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'type-field');
  for (const character of 'wombat') {
    await page.keyboard.sendCharacter(character);
    await sleep(80);
  }
  await page.keyboard.press('Enter');
  // "wombat" is level 2's password: level 2 starts, and is kept as reached.
  await page.waitForFunction(() => !document.getElementById('continue').hidden, {
    timeout: 15000,
  });
  const typed = await recording();
  for (const key of ['W', 'O', 'M', 'B', 'A', 'T', 'Return']) {
    assert.match(typed, new RegExp(` down ${key}\\n`), key);
  }
});

// A phone held sideways: the whole picture in the view at 4:3, as tall as the phone allows,
// the arrows on one side of it and the keys on the other, none of them over it.
test('held sideways, the whole picture shows and the pad sits either side of it', async () => {
  const sideways = await site.browser.newPage();
  try {
    const view = KnownDevices['iPhone 13 landscape'].viewport;
    await sideways.emulate(KnownDevices['iPhone 13 landscape']);
    await sideways.goto(site.base, { waitUntil: 'load' });
    await sideways.tap('#overlay');
    await sideways.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
    const boxes = await sideways.evaluate(() => {
      const box = (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x, y: r.y, w: r.width, h: r.height };
      };
      return {
        frame: box(document.getElementById('frame')),
        picture: box(document.getElementById('screen')),
        dpad: box(document.getElementById('dpad')),
        keys: [...document.querySelectorAll('#pad-keys .pad-key')].map(box),
        scrolled: window.scrollY,
      };
    });
    const { frame, picture, dpad, keys } = boxes;
    const inView = (b) =>
      b.x >= 0 && b.y >= 0 && b.x + b.w <= view.width && b.y + b.h <= view.height;
    const said = JSON.stringify(boxes);
    assert.equal(boxes.scrolled, 0, said);
    assert.ok(inView(frame) && inView(picture), said);
    assert.ok(Math.abs(picture.w / picture.h - 4 / 3) < 0.02, said);
    assert.ok(picture.h >= 0.8 * view.height, said);
    assert.ok(dpad.x + dpad.w <= frame.x, `the arrows are not left of the picture: ${said}`);
    assert.ok(dpad.w >= 48 && dpad.h >= 48 && inView(dpad), said);
    for (const key of keys) {
      assert.ok(key.x >= frame.x + frame.w, `a key is not right of the picture: ${said}`);
      assert.ok(key.w >= 48 && key.h >= 48 && inView(key), said);
    }
  } finally {
    await sideways.close();
  }
});
