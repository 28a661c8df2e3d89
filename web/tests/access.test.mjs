// SPDX-License-Identifier: GPL-3.0-or-later
// Playing for everyone in the page, in headless Chromium: the speed control slows the
// machine's clock while the game runs, the colours control shows the picture in greys,
// the game's text reaches the live region screen readers read, and the timer shows over
// the picture from the first level's start.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openSite, sleep } from './browser.mjs';

let site;
let page;

before(async () => {
  site = await openSite();
  page = site.page;
  await page.goto(site.base, { waitUntil: 'load' });
});
after(async () => site && site.close());

async function choose(id, value) {
  await page.select(`#${id}`, value);
}

async function rate(ms = 4000) {
  const at = () => page.evaluate(() => [performance.now(), window.dravick2.retraces()]);
  const [t0, r0] = await at();
  await sleep(ms);
  const [t1, r1] = await at();
  return (r1 - r0) / ((t1 - t0) / 1000);
}

async function pressKey(code, holdMs = 80) {
  await page.keyboard.down(code);
  await sleep(holdMs);
  await page.keyboard.up(code);
}

// Of the canvas's lit pixels, how many are not grey.
function colouredPixels() {
  return page.evaluate(() => {
    const d = window.dravick2.shownPixels().data;
    let lit = 0;
    let coloured = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] + d[i + 1] + d[i + 2] === 0) continue;
      lit++;
      if (Math.abs(d[i] - d[i + 1]) > 2 || Math.abs(d[i + 1] - d[i + 2]) > 2) coloured++;
    }
    return { lit, coloured };
  });
}

test('the controls are there, named, and kept', async () => {
  for (const id of ['speed', 'colours', 'speak', 'timer']) {
    assert.ok(await page.$(`#${id}`), id);
  }
  assert.equal(await page.$eval('#spoken', (e) => e.getAttribute('aria-live')), 'polite');
  await choose('speed', '50');
  await choose('colours', 'grey');
  await page.click('#speak');
  await page.click('#timer');
  // Kept as the desktop's dravick2.conf has them.
  const kept = await page.evaluate(() => localStorage.getItem('dravick2.conf'));
  for (const line of ['speed = 50', 'colours = grey', 'speak = yes', 'timer = yes']) {
    assert.ok(kept.split('\n').includes(line), `${line} in ${JSON.stringify(kept)}`);
  }
});

test('at 50 % the clock runs at half the VGA rate, in greys, and the text is held', async () => {
  await page.focus('#overlay');
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
  await sleep(500);
  const hz = await rate();
  assert.ok(Math.abs(hz - 35.043) / 35.043 < 0.03, `${hz.toFixed(3)} Hz at 50 %`);
  // The title picture passes; the menu's text is written and faded in.
  await page.waitForFunction(() => window.dravick2.spoken().includes('The Menu'), {
    timeout: 30000,
  });
  const spoken = await page.evaluate(() => window.dravick2.spoken());
  assert.match(spoken, /^Dravick 2 - The Menu\n1\) Start Mission\n/);
  assert.match(spoken, /Level: 1$/);
  const { lit, coloured } = await colouredPixels();
  assert.ok(lit > 1000 && coloured === 0, `${coloured} of ${lit} lit pixels in colour`);
});

test('the speed changes while playing, and the timer starts with level 1', async () => {
  await choose('speed', '100');
  await page.focus('#frame');
  await sleep(300);
  const hz = await rate(3000);
  assert.ok(Math.abs(hz - 70.086) / 70.086 < 0.03, `${hz.toFixed(3)} Hz back at 100 %`);
  // Armed at the menu, it stands at nothing until the first level starts.
  assert.equal(await page.$eval('#timer-overlay', (e) => e.textContent), '0  0:00.00');
  await pressKey('Digit1');
  await page.waitForFunction(() => window.dravick2.spoken().startsWith('LEVEL 1'), {
    timeout: 20000,
  });
  await page.waitForFunction(
    () => /^\d+ {2}\d+:\d\d\.\d\d$/.test(document.getElementById('timer-overlay').textContent),
    { timeout: 10000 },
  );
  const shown = await page.$eval('#timer-overlay', (e) => e.textContent);
  const [retraces] = shown.split(' ');
  await sleep(1000);
  const later = await page.$eval('#timer-overlay', (e) => e.textContent);
  assert.ok(Number(later.split(' ')[0]) > Number(retraces) + 50, `${shown} then ${later}`);
  // The picture's own pixels never hold the timer: it is the page's, over the canvas.
  assert.equal(await page.$eval('#timer-overlay', (e) => e.parentElement.id), 'frame');
  assert.deepEqual(
    site.errors.filter((e) => !e.includes('favicon')),
    [],
  );
});
