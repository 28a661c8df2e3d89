// SPDX-License-Identifier: GPL-3.0-or-later
// The served site in a real headless Chromium, as a player uses it: the page loads, the
// machine's clock keeps the VGA's 70.086 Hz, typed keys start level 1 and move Dravick
// (seen on the canvas), the music's worklet places its messages in time, and a modded
// game folder with its names in other cases plays.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { checkSite, openSite, root, sleep } from './browser.mjs';

let site;
let page;

const replay = path.join(root, 'bench/all_levels.replay');

before(async () => {
  site = await openSite({ extras: { 'all_levels.replay': replay } });
  page = site.page;
  await page.goto(site.base, { waitUntil: 'load' });
});
after(async () => site && site.close());

// The canvas's pixels in a part of it given in shares of its width and height.
function canvasArea(x0, y0, x1, y1) {
  return page.evaluate(
    (a) => {
      const c = window.dravick2.shownSize();
      const x = Math.floor(a[0] * c.width);
      const y = Math.floor(a[1] * c.height);
      const w = Math.max(1, Math.floor((a[2] - a[0]) * c.width));
      const h = Math.max(1, Math.floor((a[3] - a[1]) * c.height));
      return Array.from(window.dravick2.shownPixels(x, y, w, h).data);
    },
    [x0, y0, x1, y1],
  );
}

function differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) n++;
  }
  return n;
}

// Pixels of one colour (the whole canvas).
async function countColour(r, g, b) {
  const pixels = await canvasArea(0, 0, 1, 1);
  let n = 0;
  for (let i = 0; i < pixels.length; i += 4) {
    if (pixels[i] === r && pixels[i + 1] === g && pixels[i + 2] === b) n++;
  }
  return n;
}

async function pressKey(code, holdMs = 80) {
  await page.keyboard.down(code);
  await sleep(holdMs);
  await page.keyboard.up(code);
}

// Past the two opening pictures to the menu, then "1", until level 1's walls (in
// `wall`, an RGB colour) fill the screen.
async function startLevel1(wall) {
  for (let i = 0; i < 2; i++) {
    await pressKey('Space');
    await sleep(1500);
  }
  for (let i = 0; i < 8; i++) {
    await pressKey('Digit1');
    await sleep(1500);
    if ((await countColour(...wall)) > 5000) return true;
  }
  return false;
}

test('the page loads as a game page, waiting for a click or key', async () => {
  assert.match(await page.title(), /Dravick 2/);
  assert.equal(await page.$eval('#overlay', (e) => e.hidden), false);
  for (const text of ['How to play', 'Keys', 'The desktop version', 'Play a game folder']) {
    assert.ok((await page.content()).includes(text), text);
  }
  assert.deepEqual(
    site.errors.filter((e) => !e.includes('favicon')),
    [],
  );
});

test('the first key starts the game and the music', async () => {
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
  assert.equal(await page.$eval('#overlay', (e) => e.hidden), true);
});

test('the machine clock runs at 70.086 Hz', async () => {
  const at = () => page.evaluate(() => [performance.now(), window.dravick2.retraces()]);
  await sleep(500);
  const [t0, r0] = await at();
  await sleep(5000);
  const [t1, r1] = await at();
  const hz = (r1 - r0) / ((t1 - t0) / 1000);
  assert.ok(Math.abs(hz - 70.086) / 70.086 < 0.01, `${hz.toFixed(3)} Hz`);
});

// A page that gets no frames for a while (a hidden tab, a busy page) goes on from where
// it was when they come back: the clock is put back, the machine does not race.
test("after a stall the game goes on at the clock's rate, without racing to catch up", async () => {
  const at = () =>
    page.evaluate(() => [performance.now(), window.dravick2.retraces(), window.dravick2.resyncs()]);
  await page.evaluate(() => {
    const start = performance.now();
    while (performance.now() - start < 1500) {
      // the page's thread held: no animation frames, no turns for the game
    }
  });
  await sleep(300);
  const [t0, r0, resyncs] = await at();
  await sleep(2000);
  const [t1, r1] = await at();
  const hz = (r1 - r0) / ((t1 - t0) / 1000);
  assert.ok(resyncs >= 1, 'the clock was not put back');
  assert.ok(Math.abs(hz - 70.086) / 70.086 < 0.02, `${hz.toFixed(3)} Hz after the stall`);
});

// The pause as the desktop's window has it: the Pause key, and the tab hidden (the
// window's focus). Showing the tab again ends only the pause that hiding it began; the
// clock goes on from where it stood, neither racing nor put back.
test('the Pause key and a hidden tab stop the clock; each pause ends as on the desktop', async () => {
  const retraces = () => page.evaluate(() => window.dravick2.retraces());
  const setHidden = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  const paused = () => page.$eval('#frame', (e) => e.classList.contains('paused'));
  // Stands (no retrace in 600 ms) or runs (some 40 in 600 ms).
  const runs = async () => {
    await sleep(150);
    const r0 = await retraces();
    await sleep(600);
    return (await retraces()) - r0 > 20;
  };
  const resyncs = await page.evaluate(() => window.dravick2.resyncs());

  await page.keyboard.press('Pause');
  assert.equal(await runs(), false, 'the Pause key did not stop the clock');
  assert.ok(await paused());
  // The picture stands: the page asks the browser for no animation frame to draw it.
  const framesAsked = await page.evaluate(async () => {
    const ask = window.requestAnimationFrame;
    let asked = 0;
    window.requestAnimationFrame = (callback) => {
      asked++;
      return ask(callback);
    };
    await new Promise((resolve) => setTimeout(resolve, 600));
    window.requestAnimationFrame = ask;
    return asked;
  });
  assert.equal(framesAsked, 0, 'animation frames asked for while the picture stood');
  await page.keyboard.press('Pause');
  assert.equal(await runs(), true, 'the Pause key again did not end the pause');
  assert.equal(await paused(), false);

  await setHidden(true);
  assert.equal(await runs(), false, 'a hidden tab did not pause');
  await setHidden(false);
  assert.equal(await runs(), true, 'the tab shown again did not end its pause');

  await page.keyboard.press('Pause');
  await setHidden(true);
  await setHidden(false);
  assert.equal(await runs(), false, "showing the tab ended the player's pause");
  await page.keyboard.press('Pause');
  assert.equal(await runs(), true);
  await page.evaluate(() => delete document.hidden);
  assert.equal(
    await page.evaluate(() => window.dravick2.resyncs()),
    resyncs,
    'the clock was put back',
  );
});

test('typed keys start level 1 and move Dravick', async () => {
  // Level 1's walls are Ice, bright cyan.
  assert.ok(await startLevel1([85, 255, 255]), 'no level 1 on the canvas');
  await sleep(1000);
  // The gold counter at the top left stands still while Dravick does...
  const counter = () => canvasArea(0, 0, 0.2, 0.1);
  const still = await counter();
  await sleep(1000);
  assert.equal(differing(still, await counter()), 0);
  // ... and counts down as he walks right along the top row, taking gold.
  await pressKey('ArrowRight', 1500);
  await sleep(300);
  assert.ok(differing(still, await counter()) > 50, 'the gold counter did not change');
});

// Each frame puts only what changed into the canvas: after Dravick's walk the canvas
// must still hold the game's whole picture, pixel for pixel, and its whole-multiple
// blow-up for sharp scaling.
function canvasAgainstPicture() {
  return page.evaluate(() => {
    const c = window.dravick2.shownSize();
    const image = window.dravick2.shownPicture();
    const shown = window.dravick2.shownPixels().data;
    const across = c.width / image.width;
    const down = c.height / image.height;
    let wrong = 0;
    for (let y = 0; y < c.height; y++) {
      for (let x = 0; x < c.width; x++) {
        const i = (y * c.width + x) * 4;
        const j = (Math.floor(y / down) * image.width + Math.floor(x / across)) * 4;
        if (shown[i] !== image.data[j] || shown[i + 1] !== image.data[j + 1]) wrong++;
        else if (shown[i + 2] !== image.data[j + 2]) wrong++;
      }
    }
    return { wrong, across, down };
  });
}

// What the screen shows where the game's picture is, against the picture: the colour at
// the centre of each of its pixels as the canvas is laid out (undimmed meanwhile, for a
// paused game), the number that differ.
async function screenAgainstPicture() {
  const rect = await page.evaluate(() => {
    const frame = document.getElementById('frame');
    window.wasPaused = frame.classList.contains('paused');
    frame.classList.remove('paused');
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  await sleep(100);
  const shot = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(
    async (png, r) => {
      const img = new Image();
      img.src = `data:image/png;base64,${png}`;
      await img.decode();
      const canvas = new OffscreenCanvas(img.width, img.height);
      const context = canvas.getContext('2d');
      context.drawImage(img, 0, 0);
      const shown = context.getImageData(0, 0, img.width, img.height).data;
      const image = window.dravick2.shownPicture();
      let wrong = 0;
      for (let y = 0; y < image.height; y++) {
        const sy = Math.floor(r.y + ((y + 0.5) * r.height) / image.height);
        for (let x = 0; x < image.width; x++) {
          const sx = Math.floor(r.x + ((x + 0.5) * r.width) / image.width);
          const i = (sy * img.width + sx) * 4;
          const j = (y * image.width + x) * 4;
          if (shown[i] !== image.data[j] || shown[i + 1] !== image.data[j + 1]) wrong++;
          else if (shown[i + 2] !== image.data[j + 2]) wrong++;
        }
      }
      document.getElementById('frame').classList.toggle('paused', window.wasPaused);
      return wrong;
    },
    shot,
    rect,
  );
}

test("the canvas holds the game's whole picture after frames that changed only parts", async () => {
  for (const scaling of ['sharp', 'nearest']) {
    await page.select('#scaling', scaling);
    await page.focus('#frame');
    await pressKey('ArrowLeft', 700);
    await pressKey('ArrowDown', 700);
    await sleep(300);
    const { wrong, across, down } = await canvasAgainstPicture();
    assert.equal(wrong, 0, `${scaling}: ${wrong} pixels not the game's`);
    if (scaling === 'sharp') assert.ok(across >= 2 && down >= 2, `${across} x ${down}`);
    else assert.deepEqual([across, down], [1, 1]);
  }
  // Paused, no new frame comes; the game's memory grows (its old buffer goes) and the
  // canvas is made anew by another scaling: the picture is drawn again all the same.
  await page.keyboard.press('Pause');
  await sleep(200);
  await page.evaluate(() => {
    const m = window.dravick2.game().module;
    const before = m.HEAPU8.buffer;
    m._malloc(32 << 20);
    if (m.HEAPU8.buffer === before) throw new Error('the memory did not grow');
  });
  await page.select('#scaling', 'sharp');
  await sleep(200);
  assert.equal((await canvasAgainstPicture()).wrong, 0, 'not drawn again after the memory grew');
  // And the screen shows it, in every scaling.
  for (const scaling of ['integer', 'nearest', 'sharp']) {
    await page.select('#scaling', scaling);
    await sleep(200);
    assert.equal(
      await screenAgainstPicture(),
      0,
      `${scaling}: not the game's picture on the screen`,
    );
  }
  await page.focus('#frame');
  await page.keyboard.press('Pause');
});

test('the music worklet places every message at its sample, none late or dropped', async () => {
  await sleep(1000);
  const stats = await page.evaluate(() => window.dravick2.musicStats());
  const sent = await page.evaluate(() => window.dravick2.game().midiMessages);
  assert.ok(stats, 'no music');
  assert.ok(stats.placed > 20, JSON.stringify(stats));
  assert.equal(stats.late, 0, JSON.stringify(stats));
  assert.equal(stats.dropped, 0, JSON.stringify(stats));
  assert.ok(sent - stats.placed < 50, `${sent} sent, ${stats.placed} placed`);
});

test('the game played is downloaded as a replay, which the page then plays back', async () => {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'dravick2-download-'));
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await page.click('#download-replay');
    let files = [];
    for (let i = 0; i < 50 && files.length === 0; i++) {
      await sleep(100);
      files = readdirSync(folder).filter((f) => f.endsWith('.replay'));
    }
    assert.equal(files.length, 1, 'no replay downloaded');
    const file = path.join(folder, files[0]);
    const text = readFileSync(file, 'utf8');
    // The keys typed so far: the menu's "1" and Dravick's walk to the right.
    assert.match(text, / down 1\n/);
    assert.match(text, / down Right\n/);
    const input = await page.$('#pick-replay');
    await input.uploadFile(file);
    await page.waitForFunction(
      (name) => window.dravick2.game().label === name && window.dravick2.state === 'running',
      { timeout: 20000 },
      files[0],
    );
    await cdp.detach();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test("a song of one's own is taken, and the settings stay after a reload", async () => {
  const input = await page.$('#pick-song');
  await input.uploadFile(path.join(root, 'content/music/windmill.mid'));
  await page.waitForFunction(
    () => document.getElementById('song-name').textContent === 'windmill.mid',
  );
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 20000 });
  assert.equal(await page.$eval('#message', (e) => e.textContent), '');
  await page.select('#scaling', 'nearest');
  await page.$eval('#square-pixels', (e) => e.click());
  await page.reload({ waitUntil: 'load' });
  assert.equal(await page.$eval('#scaling', (e) => e.value), 'nearest');
  assert.equal(await page.$eval('#square-pixels', (e) => e.checked), true);
  await page.select('#scaling', 'sharp');
  await page.$eval('#square-pixels', (e) => e.click());
});

// The shipped folder with its folders' names upper-cased, its files' lower-cased, and
// level 1's wall sprite painted red (palette 4): the mod's level 1 has red walls.
function modEntries() {
  const data = path.join(root, 'build/web-native/data');
  const entries = [];
  for (const folder of readdirSync(data)) {
    for (const name of readdirSync(path.join(data, folder))) {
      const file = path.join(data, folder, name);
      if (!statSync(file).isFile()) continue;
      const bytes = Buffer.from(readFileSync(file));
      if (name === 'Ice.spr') bytes.fill(4, 7, 7 + 64);
      entries.push({
        path: `Red Mod/${folder.toUpperCase()}/${name.toLowerCase()}`,
        base64: bytes.toString('base64'),
      });
    }
  }
  return entries;
}

test('a game folder picked by the player plays, its names matched without case', async () => {
  await page.evaluate(async (list) => {
    const entries = list.map((e) => ({
      path: e.path,
      file: new File(
        [Uint8Array.from(atob(e.base64), (c) => c.charCodeAt(0))],
        e.path.split('/').pop(),
      ),
    }));
    await window.dravick2.playFolder(entries);
  }, modEntries());
  // After the reload above the page waits for its first click or key again.
  if (!(await page.$eval('#overlay', (e) => e.hidden))) await page.keyboard.press('Space');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 20000 });
  assert.equal(await page.evaluate(() => window.dravick2.game().label), 'Red Mod');
  assert.ok(await startLevel1([170, 0, 0]), "the mod's red walls are not on the canvas");
  assert.equal(await countColour(85, 255, 255), 0);
  assert.equal(await page.$eval('#message', (e) => e.textContent), '');
});

// The whole game as the page plays it, as fast as it goes: the same frames and MIDI
// messages as the native build's (the Asyncify build, unlike the node one, unwinds the
// game's stack at every turn it gives the page). The check site's game is the shipped
// page's with the rig's fingerprint linked in.
test('the page replays the whole game to the native fingerprints', async () => {
  const expect = readFileSync(path.join(root, 'bench/all_levels.expect'), 'utf8');
  const frames = expect.match(/^frames (\d+)/m)[1];
  const check = await openSite({ folder: checkSite, extras: { 'all_levels.replay': replay } });
  let run;
  try {
    await check.page.goto(`${check.base}?replay=all_levels.replay&fast&frames=${frames}`);
    await check.page.waitForFunction(() => window.dravick2.state === 'ended', {
      timeout: 120000,
    });
    run = await check.page.evaluate(() => {
      const g = window.dravick2.game();
      return { status: g.status, fingerprint: g.fingerprint };
    });
  } finally {
    await check.close();
  }
  assert.equal(run.status, 0);
  const lines = run.fingerprint.split('\n').filter(Boolean);
  assert.equal(lines.length, 4, run.fingerprint);
  for (const line of lines)
    assert.ok(expect.includes(`${line}\n`), `${line} is not the native build's`);
});

// A recording plays the game it was made of on every host: its "level N" line starts the
// page's menu on that level, as it does on the desktop, and the page's own recording of
// the run, its "Download replay", keeps the line.
test("a replay's level line is played and kept in the page's recording", async () => {
  await page.evaluate(async () => {
    const text = 'seed 5\nlevel 3\n40 down Return\n44 up Return\n';
    await window.dravick2.startGame({
      args: ['--replay', 'watch.replay', '--fast', '--frames', '300'],
      files: { '/work/watch.replay': new TextEncoder().encode(text) },
      fast: true,
    });
  });
  await page.waitForFunction(() => window.dravick2.state === 'ended', { timeout: 60000 });
  const game = await page.evaluate(() => {
    const g = window.dravick2.game();
    return { status: g.status, recording: g.recording };
  });
  assert.equal(game.status, 0);
  assert.match(game.recording, /^seed 5\nlevel 3\n40 down Return\n44 up Return\n/);
});
