// SPDX-License-Identifier: GPL-3.0-or-later
// How the page starts: the game's wasm and folder come as the page loads, the first tap
// creates and resumes the sound inside its own handler (with the browser's own rule for
// sound in force), and the game's first picture comes before the soundfont has: the music
// joins later with the song's state kept, while the game runs on as it would.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { KnownDevices } from 'puppeteer-core';
import { openSite, sleep } from './browser.mjs';

const sites = [];
after(() => Promise.all(sites.map((s) => s.close())));

async function open(options) {
  const site = await openSite(options);
  sites.push(site);
  return site;
}

// Which event the page was handling (window.event) when it made and resumed its
// AudioContext, and a context made without any gesture, to show the rule is in force.
function watchTheSound() {
  window.d2SoundWatch = { created: [], resumed: [] };
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      window.d2SoundWatch.created.push(window.event ? window.event.type : 'no event');
    }
    resume() {
      window.d2SoundWatch.resumed.push(window.event ? window.event.type : 'no event');
      return super.resume();
    }
  };
  window.addEventListener('load', () => {
    window.d2SoundWatch.unasked = new Real();
  });
}

test('a tap creates and resumes the sound inside its handler, and the sound runs', async () => {
  const { page, base, errors } = await open({ soundNeedsGesture: true });
  await page.emulate(KnownDevices['iPhone 13']);
  await page.evaluateOnNewDocument(watchTheSound);
  await page.goto(base, { waitUntil: 'load' });
  await page.tap('#overlay');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
  const watch = await page.evaluate(() => ({
    created: window.d2SoundWatch.created,
    resumed: window.d2SoundWatch.resumed,
    unasked: window.d2SoundWatch.unasked.state,
  }));
  // Without a gesture the browser holds a context back...
  assert.equal(watch.unasked, 'suspended');
  // ... the page's own was made and resumed in the tap's click, and so it runs.
  assert.deepEqual(watch.created, ['click']);
  assert.equal(watch.resumed[0], 'click');
  await page.waitForFunction(() => window.dravick2.musicState().context === 'running', {
    timeout: 5000,
  });
  assert.deepEqual(errors, []);
});

test('the first picture comes before the soundfont; the music joins with the song as it stands', async () => {
  const { page, base, errors } = await open({});
  // The site's own worker would answer from its cache; the soundfont is held back here.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  let soundfont = null;
  page.on('request', (request) => {
    if (request.url().endsWith('/TimGM6mb.sf2')) soundfont = request;
    else request.continue();
  });
  await page.goto(base, { waitUntil: 'load' });
  // The game's files came with the page, before any click; the soundfont did not.
  await page.waitForFunction(
    () =>
      ['dravick2.wasm', 'dravick2.data'].every((name) =>
        performance.getEntriesByType('resource').some((e) => e.name.endsWith(`/${name}`)),
      ),
    { timeout: 10000 },
  );
  assert.equal(soundfont, null, 'the soundfont was asked for before the first click');

  await page.click('#overlay');
  // The start-up pictures show while the soundfont waits...
  await page.waitForFunction(() => window.dravick2.lastFrameRetrace() > 0, { timeout: 20000 });
  // ... and so does level 1 (past the pictures, then "1"), with its song's messages.
  const sent = () => page.evaluate(() => window.dravick2.game().midiMessages);
  for (let i = 0; i < 12 && (await sent()) < 60; i++) {
    await page.keyboard.press(i < 2 ? 'Space' : 'Digit1');
    await sleep(1000);
  }
  assert.ok((await sent()) >= 60, 'the song did not play');
  assert.ok(soundfont, 'the running game did not ask for the soundfont');
  const waiting = await page.evaluate(() => window.dravick2.musicState());
  assert.equal(waiting.ready, false);
  assert.ok(waiting.waiting > 0, `no state kept: ${JSON.stringify(waiting)}`);

  await soundfont.continue();
  await page.waitForFunction(() => window.dravick2.musicState().ready, { timeout: 20000 });
  await page.waitForFunction(async () => ((await window.dravick2.musicStats())?.placed ?? 0) > 5, {
    timeout: 20000,
  });
  const stats = await page.evaluate(() => window.dravick2.musicStats());
  // What set the song's state went to the synthesiser first, notes that could not be heard
  // in time were let go, and the song went on from where the game was.
  assert.ok(stats.kept > 0, JSON.stringify(stats));
  assert.equal(stats.stateApplied, stats.kept, JSON.stringify(stats));
  assert.ok(stats.letGo > 0, JSON.stringify(stats));
  assert.equal(stats.late, 0, JSON.stringify(stats));
  assert.equal(stats.dropped, 0, JSON.stringify(stats));
  assert.deepEqual(errors, []);
});

// The editor's one key plays the level: the game's page needs no click or key of its own,
// and with the browser's rule for sound in force the music still plays (Chromium lets a
// page opened from a gesture on the same site sound; elsewhere it joins at the next key).
test('one key in the editor plays the level at once, with its music', async () => {
  const { page, base, errors } = await open({ soundNeedsGesture: true });
  await page.goto(`${base}editor.html`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.d2editor?.ready, { timeout: 20000 });
  await Promise.all([page.waitForNavigation(), page.keyboard.press('KeyP')]);
  assert.match(page.url(), /index\.html\?playtest$/);
  await page.waitForFunction(() => window.dravick2?.game()?.levelFrameAt !== undefined, {
    timeout: 20000,
  });
  assert.equal(await page.$eval('#overlay', (e) => e.hidden), true);
  await page.waitForFunction(async () => ((await window.dravick2.musicStats())?.placed ?? 0) > 0, {
    timeout: 20000,
  });
  assert.equal((await page.evaluate(() => window.dravick2.musicState())).context, 'running');
  assert.deepEqual(errors, []);
});

// Where the browser does not count the editor's key for the game's page, the play-test
// plays at once without sound, and the music joins at the player's first key, with the
// song's state that came meanwhile.
test('a play-test opened with no gesture plays at once; its music joins at the first key', async () => {
  const { page, base, errors } = await open({ soundNeedsGesture: true });
  // The editor's hand-over, made without a gesture of any kind.
  await page.evaluateOnNewDocument(() => {
    localStorage.setItem('dravick2.editor.playtest', '1\r\n#####\r\n#S..#\r\n#####\r\n2Q\r\n');
    localStorage.setItem('dravick2.editor.playtest-level', '1');
  });
  await page.goto(`${base}index.html?playtest`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.dravick2?.game()?.levelFrameAt !== undefined, {
    timeout: 20000,
  });
  // The level's song begins, with its instruments, while the sound is held.
  await page.waitForFunction(() => window.dravick2.musicState().waiting > 0, { timeout: 20000 });
  const held = await page.evaluate(() => window.dravick2.musicState());
  assert.equal(held.context, 'suspended', JSON.stringify(held));
  assert.ok(held.waiting > 0, JSON.stringify(held));
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction(
    async () => ((await window.dravick2.musicStats())?.stateApplied ?? 0) > 0,
    { timeout: 10000 },
  );
  assert.equal((await page.evaluate(() => window.dravick2.musicState())).context, 'running');
  assert.deepEqual(errors, []);
});
