// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a desktop as a keyboard user meets it: Tab reaches every control, Enter
// and Space act on the focused one, the game takes keys only while the picture has the
// focus, the buttons' borders stand out from the panel, and the picture uses the window.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { openSite, sleep } from './browser.mjs';

let site;
let page;

before(async () => {
  site = await openSite({ width: 1920, height: 1080 });
  page = site.page;
  await page.goto(site.base, { waitUntil: 'load' });
});
after(async () => site && site.close());

const focused = () => page.evaluate(() => document.activeElement.id);

test('Tab reaches every control in order, and Shift+Tab goes back', async () => {
  const seen = [];
  for (let i = 0; i < 20; i++) {
    await page.keyboard.press('Tab');
    seen.push(await focused());
  }
  for (const id of [
    'frame',
    'fullscreen',
    'pick-folder-button',
    'pick-song-button',
    'pick-replay-button',
    'download-replay',
    'scaling',
    'square-pixels',
    'volume',
  ]) {
    assert.ok(seen.includes(id), `${id} is never reached: ${seen.join(' ')}`);
  }
  assert.ok(seen.indexOf('fullscreen') < seen.indexOf('download-replay'));
  const here = await focused();
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.notEqual(await focused(), here);
});

test("Enter and Space act on the focused control, and keys there are not the game's", async () => {
  await page.focus('#download-replay');
  await page.keyboard.press('Enter');
  assert.match(await page.$eval('#message', (e) => e.textContent), /Play a game first/);
  assert.equal(await focused(), 'download-replay');
  await page.focus('#square-pixels');
  await page.keyboard.press('Space');
  assert.equal(await page.$eval('#square-pixels', (e) => e.checked), true);
  await page.keyboard.press('Space');
  assert.equal(await page.$eval('#square-pixels', (e) => e.checked), false);
  // A key on a control starts no game.
  await page.focus('#fullscreen');
  await page.keyboard.press('KeyA');
  assert.equal(await page.evaluate(() => window.dravick2.state), 'waiting');
});

test('the picture takes the keys once focused; Escape does not take its focus away', async () => {
  await page.focus('#overlay');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
  assert.equal(await focused(), 'frame');
  await page.keyboard.press('Escape');
  await sleep(200);
  assert.equal(await focused(), 'frame');
  // Keys while a control has the focus are the control's.
  await page.focus('#volume');
  const before = await page.evaluate(() =>
    window.dravick2
      .game()
      .module.UTF8ToString(
        window.dravick2.game().module._d2_recording(window.dravick2.game().session),
      ),
  );
  await page.keyboard.press('ArrowUp');
  await sleep(200);
  const after = await page.evaluate(() =>
    window.dravick2
      .game()
      .module.UTF8ToString(
        window.dravick2.game().module._d2_recording(window.dravick2.game().session),
      ),
  );
  assert.equal(after, before);
  // A click on the picture gives the keys back to the game.
  await page.click('#frame');
  await page.keyboard.press('ArrowUp');
  await sleep(200);
  assert.match(
    await page.evaluate(() =>
      window.dravick2
        .game()
        .module.UTF8ToString(
          window.dravick2.game().module._d2_recording(window.dravick2.game().session),
        ),
    ),
    / down Up\n/,
  );
});

// WCAG's contrast of two sRGB colours.
function contrast(a, b) {
  const lum = ([r, g, bl]) => {
    const c = [r, g, bl].map((v) => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  };
  const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

test("every button's border stands out 3:1 against the panel", async () => {
  const colours = await page.evaluate(() => {
    const rgb = (text) => text.match(/\d+/g).slice(0, 3).map(Number);
    const panel = rgb(getComputedStyle(document.querySelector('.controls')).backgroundColor);
    return [...document.querySelectorAll('.controls button')].map((b) => ({
      id: b.id,
      border: rgb(getComputedStyle(b).borderTopColor),
      panel,
    }));
  });
  assert.ok(colours.length >= 5);
  for (const { id, border, panel } of colours) {
    assert.ok(contrast(border, panel) >= 3, `${id}: ${contrast(border, panel).toFixed(2)}:1`);
  }
});

test("the picture as the game lays it out fills the window's height and is cut nowhere", async () => {
  const fit = await page.evaluate(() => {
    const f = document.getElementById('frame');
    const c = document.getElementById('screen').getBoundingClientRect();
    const r = f.getBoundingClientRect();
    return {
      frame: [r.left, r.top, r.right, r.bottom],
      canvas: [c.left, c.top, c.right, c.bottom],
      inner: [f.clientLeft, f.clientTop, f.clientWidth, f.clientHeight],
    };
  });
  const [left, top, right, bottom] = fit.canvas;
  assert.ok(bottom - top >= 850, `the picture is ${bottom - top} px high in a 1080 px window`);
  // Inside the frame's border on every side.
  const [fl, ft] = fit.frame;
  const [bl, bt, cw, ch] = fit.inner;
  assert.ok(left >= fl + bl && top >= ft + bt, JSON.stringify(fit));
  assert.ok(right <= fl + bl + cw + 0.01 && bottom <= ft + bt + ch + 0.01, JSON.stringify(fit));
  assert.ok(bottom <= 1080, 'the picture runs off the window');
});
