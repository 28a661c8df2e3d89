// SPDX-License-Identifier: GPL-3.0-or-later
// Headless Chromium on the served site, for the tests and the benchmark: Debian's chromium
// (or CHROMIUM, or chromium found on PATH), driven by puppeteer-core, with a fresh profile.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, symlinkSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../tools/serve.mjs';

// Waits `ms` milliseconds of the test's own clock.
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = path.join(root, 'build/web/site');
// The same site on the check build of the game, whose fast runs give their fingerprint.
export const checkSite = path.join(root, 'build/web/check-site');

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  return null;
}

// The site served and a browser on it; close() ends both and removes the profile.
// `extras` ({name: file}) are served beside the site's own files. With `soundNeedsGesture`
// the browser keeps its own rule for sound (an AudioContext runs only after a gesture)
// instead of letting every page play.
export async function openSite({
  folder = site,
  extras = {},
  width = 1100,
  height = 1300,
  soundNeedsGesture = false,
} = {}) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH');
  let served = folder;
  if (Object.keys(extras).length > 0) {
    served = mkdtempSync(path.join(os.tmpdir(), 'dravick2-site-'));
    for (const name of readdirSync(folder)) {
      symlinkSync(path.resolve(folder, name), path.join(served, name));
    }
    for (const [name, file] of Object.entries(extras)) {
      symlinkSync(path.resolve(file), path.join(served, name));
    }
  }
  const server = await serve(served, 0);
  const profile = mkdtempSync(path.join(os.tmpdir(), 'dravick2-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    `--user-data-dir=${profile}`,
    ...(soundNeedsGesture ? [] : ['--autoplay-policy=no-user-gesture-required']),
    // A page in the background of a headless browser must keep its animation frames.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  // Chromium will not start as root without it; the players' browsers keep their sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    args,
    defaultViewport: { width, height },
    userDataDir: profile,
  });
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser,
    page,
    base,
    errors,
    served,
    // The server gone, as a player's network is: what the page asks for now fails.
    stopServer() {
      server.closeAllConnections();
      server.close();
    },
    async close() {
      await browser.close().catch(() => {});
      server.close();
      rmSync(profile, { recursive: true, force: true });
      if (served !== folder) rmSync(served, { recursive: true, force: true });
    },
  };
}

// What the page's running game has recorded so far: a replay file's text.
export function recordingOf(page) {
  return page.evaluate(() => {
    const g = window.dravick2.game();
    return g.module.UTF8ToString(g.module._d2_recording(g.session));
  });
}

// How many pixels of the game's canvas are of the colour r, g, b.
export function countColourOf(page, r, g, b) {
  return page.evaluate(
    (rgb) => {
      const data = window.dravick2.shownPixels().data;
      let n = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] === rgb[0] && data[i + 1] === rgb[1] && data[i + 2] === rgb[2]) n++;
      }
      return n;
    },
    [r, g, b],
  );
}

// The editor's play-test by its key (P) on an editor page that is ready: from the key to
// the first frame of the level on the game's page, on the wall clock (the two pages have
// clocks of their own), and its parts.
export async function playTestByKey(page) {
  const pressedAt = await page.evaluate(() => performance.timeOrigin + performance.now());
  await Promise.all([page.waitForNavigation(), page.keyboard.press('KeyP')]);
  await page.waitForFunction(() => window.dravick2?.game()?.levelFrameAt !== undefined, {
    timeout: 20000,
  });
  const game = await page.evaluate(() => {
    const g = window.dravick2.game();
    return {
      frameAt: performance.timeOrigin + g.levelFrameAt,
      page: g.askedAt,
      wasm: g.startedAt - g.askedAt,
      fastForward: g.levelFrameAt - g.startedAt,
      retraces: window.dravick2.retraces(),
      sound: window.dravick2.musicState().context,
    };
  });
  return { ...game, total: game.frameAt - pressedAt };
}
