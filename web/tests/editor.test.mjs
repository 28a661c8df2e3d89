// SPDX-License-Identifier: GPL-3.0-or-later
// The level editor in headless Chromium: a cell painted with the pointer shows the game's
// check on it, the work and its undo survive a reload, a shared link opens the same file
// in a new page and in the desktop's tools, and a damaged link is refused with its line.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { openSite, playTestByKey, root, sleep } from './browser.mjs';

const tools = path.join(root, 'build/web-native/tools/dravick2-tools');
const shipped = readFileSync(path.join(root, 'content/levels/Levels.txt'), 'latin1');
let site;
let page;
let scratch;

before(async () => {
  site = await openSite();
  page = site.page;
  scratch = mkdtempSync(path.join(os.tmpdir(), 'dravick2-editor-'));
});
after(async () => {
  await site?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// A fresh load each time: a link in the address is read as the page starts.
async function openEditor(on = page, hash = '') {
  await on.goto('about:blank');
  await on.goto(`${site.base}editor.html${hash}`, { waitUntil: 'load' });
  await on.waitForFunction(() => window.d2editor?.ready, { timeout: 20000 });
}

const fileText = (on = page) => on.evaluate(() => window.d2editor.fileText());
const findings = (on = page) =>
  on.evaluate(() => window.d2editor.findings().map((f) => `${f.row}:${f.column} ${f.message}`));

// A click on a cell of the grid, as the mouse makes it (pointer events).
async function clickCell(column, row) {
  const box = await (await page.$('#grid')).boundingBox();
  await page.mouse.click(
    box.x + ((column + 0.5) * box.width) / 40,
    box.y + ((row + 0.5) * box.height) / 16,
  );
}

// The shipped file cut after level n and closed with "<n+1>Q".
function shippedUpTo(n) {
  if (n === 8) return shipped;
  return `${shipped.slice(0, shipped.indexOf(`${n + 1}\r\n`))}${n + 1}Q\r\n`;
}

test('a painted opening is checked on its cell, and undo survives a reload', async () => {
  await openEditor();
  await page.evaluate(() => localStorage.clear());
  await openEditor();
  assert.equal(await fileText(), shipped);
  assert.deepEqual(await findings(), []);

  await page.click('[data-kind="empty"]');
  await clickCell(4, 0); // level 1's top wall
  assert.deepEqual(await findings(), ['1:5 an opening: the hero can leave the map here (up)']);
  assert.match(
    await page.$eval('#cell-info', (e) => e.textContent),
    /row 1, column 5: an opening/i,
  );
  assert.match(await page.$eval('#findings', (e) => e.textContent), /level 1, row 1, column 5/);

  // The work and its history are kept: after a reload, Ctrl+Z takes the paint back.
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.d2editor?.ready, { timeout: 20000 });
  assert.equal((await findings()).length, 1);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyZ');
  await page.keyboard.up('Control');
  assert.equal(await fileText(), shipped);
  assert.deepEqual(await findings(), []);
  // Ctrl+Y goes forward again, and the keyboard paints where the cursor is.
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyY');
  await page.keyboard.up('Control');
  assert.equal((await findings()).length, 1);
  // The cursor starts at row 2, column 2: the arrows take it to the opening, W walls it.
  for (const key of ['ArrowUp', 'ArrowRight', 'ArrowRight', 'ArrowRight']) {
    await page.keyboard.press(key);
  }
  await page.keyboard.press('KeyW');
  assert.equal(await fileText(), shipped);
});

// The level is drawn as the game draws it, beside the grid, and follows the paint.
test('the level is drawn as the game draws it and follows an edit', async () => {
  await openEditor();
  await page.click('#open-shipped');
  const picture = () =>
    page.evaluate(() =>
      Array.from(
        document.getElementById('picture').getContext('2d').getImageData(0, 0, 320, 200).data,
      ),
    );
  await page.waitForFunction(() =>
    window.d2editor.pictureDrawn().startsWith('Level 1 as the game'),
  );
  const before = await picture();
  let lit = 0;
  for (let i = 0; i < before.length; i += 4) lit += before[i] + before[i + 1] + before[i + 2] > 0;
  assert.ok(lit > 5000, `${lit} pixels lit`);
  await page.click('[data-kind="wall"]');
  await clickCell(5, 1); // gold on level 1's top corridor becomes wall
  await page.waitForFunction(
    (old) => {
      const now = document
        .getElementById('picture')
        .getContext('2d')
        .getImageData(0, 0, 320, 200).data;
      return now.some((v, i) => v !== old[i]);
    },
    {},
    before,
  );
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyZ');
  await page.keyboard.up('Control');
});

test('a shared link opens the same file in a new page and in the tools', async () => {
  await openEditor();
  await page.click('[data-kind="monster"]');
  await clickCell(2, 2);
  const text = await fileText();
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('share-link').value !== '');
  const link = await page.$eval('#share-link', (e) => e.value);
  assert.match(link, /editor\.html#d2\.1\.[A-Za-z0-9_-]+$/);
  assert.match(await page.$eval('#message', (e) => e.textContent), /not shown to be clearable/);

  const other = await site.browser.newPage();
  await openEditor(other, link.slice(link.indexOf('#')));
  assert.equal(await fileText(other), text);
  await other.close();

  const out = path.join(scratch, 'linked.txt');
  execFileSync(tools, ['levels', 'from-link', link, out]);
  assert.equal(readFileSync(out, 'latin1'), text);

  // One character changed: refused with its line, and the work is still there.
  const hash = link.slice(link.indexOf('#'));
  const at = hash.length - 10;
  const damaged = hash.slice(0, at) + (hash[at] === 'A' ? 'B' : 'A') + hash.slice(at + 1);
  const before = await fileText();
  await openEditor(page, damaged);
  assert.match(
    await page.$eval('#message', (e) => e.textContent),
    /cannot be opened: the link is damaged \(its checksum does not match\)/,
  );
  assert.equal(await fileText(), before);
});

test('a rectangle selected with the pointer is copied, pasted and cut', async () => {
  await openEditor();
  const file = path.join(scratch, 'small.txt');
  writeFileSync(file, '1\r\n#####\r\n#S.G#\r\n#####\r\n2Q\r\n', 'latin1');
  await (await page.$('#pick-levels')).uploadFile(file);
  await page.waitForFunction(() => window.d2editor.fileText().includes('#S.G#'));
  await page.click('[data-kind="select"]');
  const box = await (await page.$('#grid')).boundingBox();
  const at = (column, row) => [
    box.x + ((column + 0.5) * box.width) / 40,
    box.y + ((row + 0.5) * box.height) / 16,
  ];
  await page.mouse.move(...at(2, 1));
  await page.mouse.down();
  await page.mouse.move(...at(3, 1), { steps: 4 });
  await page.mouse.up();
  const ctrl = async (key) => {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
  };
  await ctrl('KeyC');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown'); // the cursor below the map: pasting grows it
  await ctrl('KeyV');
  assert.equal(await fileText(), '1\r\n#####\r\n#S.G#\r\n#####\r\n   .G\r\n2Q\r\n');
  await ctrl('KeyX');
  assert.equal(await fileText(), '1\r\n#####\r\n#S  #\r\n#####\r\n   .G\r\n2Q\r\n');
});

// "Can it be cleared?": the replay bot plays in a Worker; the run it finds is checked and
// becomes the proof, and a level it cannot clear within its time is said plainly.
test('the bot clears a small level, and says so plainly when it cannot', async () => {
  await openEditor();
  const message = () => page.$eval('#message', (e) => e.textContent);
  const cases = [
    [
      '1\r\n#####\r\n#S.#\r\n#####\r\n2Q\r\n',
      20000,
      /The bot cleared the levels in \d+ retraces \(0:\d\d\)/,
    ],
    [
      '1\r\n######\r\n#S#.##\r\n######\r\n2Q\r\n', // the gold is walled off
      3000,
      /The bot found no way through in 3 s; that does not mean there is none\./,
    ],
  ];
  for (const [text, budget, said] of cases) {
    const file = path.join(scratch, 'bot.txt');
    writeFileSync(file, text, 'latin1');
    await (await page.$('#pick-levels')).uploadFile(file);
    await page.waitForFunction((t) => window.d2editor.fileText() === t, {}, text);
    await page.evaluate((ms) => (window.d2editor.bot.budgetMs = ms), budget);
    await page.click('#bot');
    assert.match(await message(), /The bot is playing/);
    // The page goes on meanwhile: a cell can be looked at.
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction(
      (s) => new RegExp(s).test(document.getElementById('message').textContent),
      { timeout: 60000 },
      said.source,
    );
    const cleared = said.source.startsWith('The bot cleared');
    assert.equal(await page.evaluate(() => window.d2editor.hasProof()), cleared);
    assert.equal(await page.$eval('#watch', (e) => e.hidden), !cleared);
    if (cleared) {
      // Its run plays back in the game, on the levels it cleared.
      await Promise.all([page.waitForNavigation(), page.click('#watch')]);
      assert.match(page.url(), /index\.html\?playtest&watch$/);
      // The click in the editor was the gesture: the proof plays at once.
      await page.waitForFunction(() => window.dravick2.retraces() > 1000, { timeout: 30000 });
      assert.match(await page.evaluate(() => window.dravick2.game().label), /your levels/);
      await openEditor();
    }
  }
});

// The page's codec (the browser's deflate) and the desktop's (zlib) read each other's
// links byte for byte: the shipped file up to each of its eight levels.
test('the page and the desktop tools agree on links of the shipped levels', async () => {
  await openEditor();
  for (let n = 1; n <= 8; ++n) {
    const file = shippedUpTo(n);
    const input = path.join(scratch, `up-to-${n}.txt`);
    writeFileSync(input, file, 'latin1');
    const native = execFileSync(tools, ['levels', 'to-link', input], { encoding: 'latin1' }).trim();
    const [fromNative, pageLink] = await page.evaluate(
      async (nativeLink, bytes) => {
        const core = window.d2editor.core;
        const read = await core.openLink(nativeLink);
        const made = await core.makeLink(new Uint8Array(bytes), null);
        return [read.ok ? Array.from(read.levels) : read.error, made];
      },
      native,
      Array.from(Buffer.from(file, 'latin1')),
    );
    assert.equal(Buffer.from(fromNative).toString('latin1'), file, `level ${n}: native to page`);
    const out = path.join(scratch, `back-${n}.txt`);
    execFileSync(tools, ['levels', 'from-link', pageLink, out]);
    assert.equal(readFileSync(out, 'latin1'), file, `level ${n}: page to native`);
  }
});

// Play-test: the levels shown play in the real game; clearing them and ending the game
// comes back to the editor with the work and its undo history as they were.
test('a play-test plays the levels in the game and comes back to the editor', async () => {
  await openEditor();
  const tiny = '1\r\n#####\r\n#S.#\r\n#####\r\n2Q\r\n';
  const file = path.join(scratch, 'tiny.txt');
  writeFileSync(file, tiny, 'latin1');
  await (await page.$('#pick-levels')).uploadFile(file);
  await page.waitForFunction((t) => window.d2editor.fileText() === t, {}, tiny);

  // One key: from P in the editor to the level's first frame, with no click or key on
  // the game's page (times on the wall clock, as the two pages have clocks of their own).
  const game = await playTestByKey(page);
  assert.match(page.url(), /index\.html\?playtest$/);
  // Straight to the level: the start-up pictures and the menu go by at once.
  assert.equal(await page.$eval('#overlay', (e) => e.hidden), true);
  console.log(
    `play-test: key to the level's first frame ${Math.round(game.total)} ms ` +
      `(the page ${Math.round(game.page)} ms, the game's wasm ${Math.round(game.wasm)} ms, ` +
      `on to the level ${Math.round(game.fastForward)} ms)`,
  );
  // Once the level has faded in, Right takes the one gold: the game is cleared, and its end is the play-test's.
  await page.waitForFunction((r) => window.dravick2.retraces() > r + 150, {}, game.retraces);
  const back = page.waitForNavigation({ timeout: 60000 });
  await page.keyboard.down('ArrowRight');
  await sleep(300);
  await page.keyboard.up('ArrowRight');
  await back;
  assert.match(page.url(), /editor\.html$/);
  await page.waitForFunction(() => window.d2editor?.ready, { timeout: 20000 });
  assert.equal(await fileText(), tiny);
  assert.match(
    await page.$eval('#message', (e) => e.textContent),
    /Back from the play-test: you cleared the levels in \d+ retraces \(0:\d\d\)/,
  );
  assert.equal(await page.evaluate(() => window.d2editor.hasProof()), true);
  // Shared now, the link carries the run; a new page checks it before anything else.
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('share-link').value !== '');
  const link = await page.$eval('#share-link', (e) => e.value);
  const other = await site.browser.newPage();
  await openEditor(other, link.slice(link.indexOf('#')));
  assert.match(
    await other.$eval('#message', (e) => e.textContent),
    /cleared by its author in \d+ retraces \(0:\d\d\)/,
  );
  await other.close();
  // An edit leaves the proof behind.
  await page.click('[data-kind="gold"]');
  await clickCell(3, 1);
  assert.equal(await page.evaluate(() => window.d2editor.hasProof()), false);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyZ');
  await page.keyboard.up('Control');
  assert.equal(await fileText(), tiny);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyZ');
  await page.keyboard.up('Control');
  assert.notEqual(await fileText(), tiny);
});

// A play-test plays the level being edited, not the file's first; Escape ends it, and a
// run that starts past level 1 is no proof of the file.
test('a play-test starts on the level being edited and Escape comes back', async () => {
  await openEditor();
  const two = '1\r\n#####\r\n#S.#\r\n#####\r\n2\r\n#####\r\n#.S#\r\n#####\r\n3Q\r\n';
  const file = path.join(scratch, 'two.txt');
  writeFileSync(file, two, 'latin1');
  await (await page.$('#pick-levels')).uploadFile(file);
  await page.waitForFunction((t) => window.d2editor.fileText() === t, {}, two);
  await page.click('#levels li:nth-child(2) button');
  await Promise.all([page.waitForNavigation(), page.keyboard.press('KeyP')]);
  await page.waitForFunction(() => window.dravick2?.game()?.levelFrameAt !== undefined, {
    timeout: 20000,
  });
  const at = await page.evaluate(() => window.dravick2.retraces());
  await page.waitForFunction((r) => window.dravick2.retraces() > r + 150, {}, at);
  // The game reads Escape while it is held, as the keyboard's port shows it.
  await Promise.all([
    page.waitForNavigation({ timeout: 30000 }),
    page.keyboard.press('Escape', { delay: 200 }),
  ]);
  assert.match(page.url(), /editor\.html$/);
  await page.waitForFunction(() => window.d2editor?.ready, { timeout: 20000 });
  await page.waitForFunction(() => window.d2editor.lastReport() !== null, { timeout: 20000 });
  assert.equal(await fileText(), two);
  assert.equal(await page.evaluate(() => window.d2editor.lastReport()['start-level']), 2);
  assert.match(
    await page.$eval('#message', (e) => e.textContent),
    /Back from the play-test: the run stopped before the last level was taken/,
  );
  assert.equal(await page.evaluate(() => window.d2editor.hasProof()), false);
});

// The game folder saved for the desktop: unzip reads it (and checks every entry's CRC),
// and it holds the shipped pictures, sprites and song byte for byte beside the levels as
// the editor shows them.
test('the saved game folder is the shipped one with the levels as shown', async () => {
  await openEditor();
  await page.click('[data-kind="gold"]');
  await clickCell(2, 1);
  const zip = path.join(scratch, 'folder.zip');
  writeFileSync(zip, Buffer.from(await page.evaluate(() => window.d2editor.gameFolderZip())));
  execFileSync('unzip', ['-tq', zip]);
  const out = path.join(scratch, 'unzipped');
  rmSync(out, { recursive: true, force: true });
  execFileSync('unzip', ['-q', zip, '-d', out]);
  const folder = path.join(out, 'dravick2-levels');
  const data = path.join(root, 'build/web-native/data');
  for (const part of ['screen', 'sprites', 'music']) {
    const names = readdirSync(path.join(data, part)).sort();
    assert.deepEqual(readdirSync(path.join(folder, part)).sort(), names, part);
    for (const name of names) {
      assert.ok(
        readFileSync(path.join(folder, part, name)).equals(
          readFileSync(path.join(data, part, name)),
        ),
        `${part}/${name}`,
      );
    }
  }
  assert.equal(readFileSync(path.join(folder, 'levels/Levels.txt'), 'latin1'), await fileText());
  assert.notEqual(await fileText(), shipped);
});

// Grow and shrink at the cursor (row 2, column 2): the cursor's column or row is copied
// beside it without the start, or taken out; at the game's limits the map stays as it is.
test('the map grows and shrinks at the cursor within the game’s limits', async () => {
  const tiny = ['#####', '#S.#', '#####'];
  const wide = ['#'.repeat(40), `#S${'.'.repeat(37)}#`, '#'.repeat(40)];
  const tall = ['###', '#S#', ...Array(13).fill('#.#'), '###'];
  const cases = [
    [tiny, 'grow-column', ['######', '#S .#', '######']],
    [tiny, 'shrink-column', ['####', '#.#', '####']],
    [tiny, 'grow-row', ['#####', '#S.#', '# .#', '#####']],
    [tiny, 'shrink-row', ['#####', '#####']],
    [wide, 'grow-column', wide, /40 columns wide, the game’s widest/],
    [tall, 'grow-row', tall, /16 rows high, the game’s highest/],
  ];
  await openEditor();
  const text = (r) => `1\r\n${r.map((line) => `${line}\r\n`).join('')}2Q\r\n`;
  const open = async (rows) => {
    const file = path.join(scratch, 'resize.txt');
    writeFileSync(file, text(rows), 'latin1');
    await (await page.$('#pick-levels')).uploadFile(file);
    await page.waitForFunction((t) => window.d2editor.fileText() === t, {}, text(rows));
  };
  for (const [rows, action, want, said] of cases) {
    await open(rows);
    await page.click(`#${action}`);
    assert.equal(await fileText(), text(want), action);
    if (said) assert.match(await page.$eval('#message', (e) => e.textContent), said);
  }
  // A resize is an edit like any other: Ctrl+Z takes it back.
  await open(tiny);
  await page.click('#grow-row');
  assert.notEqual(await fileText(), text(tiny));
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyZ');
  await page.keyboard.up('Control');
  assert.equal(await fileText(), text(tiny));
});

// A link made by the desktop's tools with a run: the page checks the run in the game
// before play, as `dravick2 --verify` does, and says what it found.
test('a linked run is checked in the page: a clear is said, a run that does not clear too', async () => {
  const run = path.join(root, 'tests/fixtures/level1_run.replay');
  const cases = [
    [shippedUpTo(1), /cleared by its author in 1748 retraces \(0:24\)/],
    [shipped, /does not clear them: the run stopped before the last level was taken/],
  ];
  for (const [file, said] of cases) {
    const input = path.join(scratch, 'proof.txt');
    writeFileSync(input, file, 'latin1');
    const link = execFileSync(tools, ['levels', 'to-link', input, run], {
      encoding: 'latin1',
    }).trim();
    await openEditor(page, `#${link}`);
    assert.match(await page.$eval('#message', (e) => e.textContent), said);
    assert.equal(await fileText(), file);
    const report = await page.evaluate(() => window.d2editor.lastReport());
    assert.equal(report.seed, 1);
    assert.equal(report.levels[0].gold, 96);
  }
});
