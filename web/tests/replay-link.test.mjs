// SPDX-License-Identifier: GPL-3.0-or-later
// A replay named by the page's address that cannot be watched (missing, endless, never
// answered, a bad frame count) is said, stays said, and leaves the shipped game to play.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { openSite } from './browser.mjs';

let site;
let page;
let other; // another origin's server, as a link would name it
let otherBase;

before(async () => {
  site = await openSite();
  page = site.page;
  other = createServer((request, response) => {
    const headers = { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' };
    if (request.url === '/endless.replay') {
      // No length said, and more than any replay: 1 MiB after 1 MiB for ever.
      response.writeHead(200, headers);
      const chunk = Buffer.alloc(1024 * 1024, 'x');
      const more = () => {
        if (!response.destroyed && response.write(chunk)) setImmediate(more);
      };
      response.on('drain', more);
      more();
    } else if (request.url === '/silent.replay') {
      // never answers
    } else {
      response.writeHead(404, headers);
      response.end('not found\n');
    }
  });
  await new Promise((resolve) => other.listen(0, '127.0.0.1', resolve));
  otherBase = `http://127.0.0.1:${other.address().port}/`;
});
after(async () => {
  other?.closeAllConnections();
  other?.close();
  await site?.close();
});

const overlayText = () => page.$eval('#overlay-text', (e) => e.textContent);
const message = () => page.$eval('#message', (e) => e.textContent);

for (const [name, query, said] of [
  ['a replay that is not there', () => `replay=${otherBase}missing.replay`, /404 Not Found/],
  ['an endless replay', () => `replay=${otherBase}endless.replay`, /larger than 16 MB/],
  ['a frame count below 0', () => 'replay=all_levels.replay&frames=-1', /frames=-1 is not/],
]) {
  test(`${name} is said and the shipped game is offered`, async () => {
    await page.goto(`${site.base}?${query()}`, { waitUntil: 'load' });
    await page.waitForFunction(
      () => document.getElementById('message').textContent.includes('cannot be watched'),
      { timeout: 20000 },
    );
    assert.match(await message(), said);
    assert.match(await overlayText(), /Click or press a key to play/);
    // The click plays the shipped game, and the line stays.
    await page.click('#overlay');
    await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 30000 });
    assert.match(await message(), said);
    assert.equal(await page.evaluate(() => window.dravick2.game().label), '');
  });
}

test('a server that never answers is given 10 s, and a click meanwhile starts nothing', async () => {
  await page.goto(`${site.base}?replay=${otherBase}silent.replay`, { waitUntil: 'load' });
  assert.equal(await overlayText(), 'Loading the replay…');
  await page.click('#overlay');
  await page.keyboard.press('Space');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.equal(await page.evaluate(() => window.dravick2.state), 'waiting');
  assert.equal(await page.$eval('#overlay', (e) => e.hidden), false);
  assert.equal(await overlayText(), 'Loading the replay…');
  await page.waitForFunction(
    () => document.getElementById('message').textContent.includes('no answer within 10 s'),
    { timeout: 15000 },
  );
  assert.match(await overlayText(), /cannot be watched/);
});
