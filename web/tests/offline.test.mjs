// SPDX-License-Identifier: GPL-3.0-or-later
// The site as an installed app: once loaded it plays with the server gone (the service
// worker keeps the whole site, whatever a link's query), a new version is offered and
// taken only when the player says so, and the server sends the big files compressed.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, appendFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { openSite, site as builtSite, sleep } from './browser.mjs';

const copies = [];
after(() => copies.forEach((c) => rmSync(c, { recursive: true, force: true })));

// A copy of the built site that a test may change.
function siteCopy() {
  const copy = mkdtempSync(path.join(os.tmpdir(), 'dravick2-offline-'));
  cpSync(builtSite, copy, { recursive: true, dereference: true });
  copies.push(copy);
  return copy;
}

async function untilControlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, {
    timeout: 30000,
  });
}

function headers(url) {
  return new Promise((resolve, reject) => {
    http
      .get(url, { headers: { 'Accept-Encoding': 'gzip' } }, (response) => {
        response.resume();
        resolve(response.headers);
      })
      .on('error', reject);
  });
}

test('the server sends the wasm, the game folder and the page gzipped, the soundfont as it is', async () => {
  const site = await openSite();
  try {
    for (const name of ['dravick2.wasm', 'dravick2.data', 'dravick2.js', 'index.html']) {
      assert.equal((await headers(site.base + name))['content-encoding'], 'gzip', name);
    }
    const font = await headers(site.base + 'TimGM6mb.sf2');
    assert.equal(font['content-encoding'], undefined);
    assert.ok(Number(font['content-length']) > 0);
  } finally {
    await site.close();
  }
});

test('once loaded, the game starts and plays with the server gone, also from a link with a query', async () => {
  const site = await openSite();
  const { page } = site;
  try {
    await page.goto(site.base, { waitUntil: 'load' });
    await untilControlled(page);
    const manifest = await page.$eval('link[rel=manifest]', (e) => e.href);
    const icons = JSON.parse(
      readFileSync(path.join(builtSite, 'manifest.webmanifest'), 'utf8'),
    ).icons;
    assert.match(manifest, /manifest\.webmanifest$/);
    assert.deepEqual(
      icons.map((i) => i.sizes),
      ['192x192', '512x512'],
    );
    // Every file is kept before the worker takes the page.
    site.stopServer();
    await page.goto(`${site.base}?from=a-link`, { waitUntil: 'load' });
    assert.equal(await page.title(), 'Dravick 2 — the arcade maze game, in your browser');
    await page.click('#overlay');
    await page.waitForFunction(() => window.dravick2.retraces() > 200, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.dravick2.state), 'running');
    assert.deepEqual(
      site.errors.filter((e) => !/favicon/.test(e)),
      [],
    );
  } finally {
    await site.close();
  }
});

test('a new version of the site is offered, and taken only when the player says so', async () => {
  const folder = siteCopy();
  const site = await openSite({ folder });
  const { page } = site;
  try {
    await page.goto(site.base, { waitUntil: 'load' });
    await untilControlled(page);
    await page.evaluate(() => {
      window.oldPage = true;
    });
    assert.equal(await page.$eval('#new-version', (e) => e.hidden), true);
    appendFileSync(path.join(folder, 'sw.js'), '\n// the next version\n');
    await page.evaluate(() => window.dravick2Offline.registration.update());
    await page.waitForFunction(() => !document.getElementById('new-version').hidden, {
      timeout: 30000,
    });
    await sleep(500);
    // Offered, not forced: the page stands as it was until the button.
    assert.equal(await page.evaluate(() => window.oldPage), true);
    await Promise.all([
      page.waitForNavigation({ timeout: 30000 }),
      page.click('#take-new-version'),
    ]);
    assert.equal(await page.evaluate(() => window.oldPage), undefined);
  } finally {
    await site.close();
  }
});
