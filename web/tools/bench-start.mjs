// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the page starts, in headless Chromium (scripts/bench-web.sh runs it), with the
// browser's own rule for sound in force:
//   web_first_picture_{best,median,worst}  from the first click on a loaded page to the
//                                        game's first picture, RUNS page loads after a first
//   web_first_picture_first              the first of a fresh browser profile
// and the editor's play-test: from the P key in the editor to the first frame of the level being edited on the game's
// page, on the wall clock (the two pages have clocks of their own), RUNS times after a
// first one (the site's worker still filling its cache).
// `node bench-start.mjs SITE [RUNS]`; one "name value unit" line per figure:
//   web_playtest_start_first             the first play-test of a fresh browser profile
//   web_playtest_start_{best,median,worst}   the RUNS after it
//   web_playtest_{page,wasm,fast_forward}_median  its parts: the game's page to the
//                                        game's start, the game's instance, the start-up
//                                        pictures and the menu run fast
import { openSite, playTestByKey } from '../tests/browser.mjs';

const [siteDir, runsText = '12'] = process.argv.slice(2);
const runs = Number(runsText);
const figure = (name, value, unit) => console.log(`${name} ${value} ${unit}`);
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

const site = await openSite({ folder: siteDir, soundNeedsGesture: true });
try {
  const { page } = site;
  // The time from the click to the first frame drawn, taken in the page.
  await page.evaluateOnNewDocument(() => {
    const firstClick = () => {
      const at = performance.now();
      const look = () => {
        if (window.dravick2.lastFrameRetrace() > 0) window.d2FirstPicture = performance.now() - at;
        else requestAnimationFrame(look);
      };
      look();
    };
    if (location.pathname.endsWith('/')) {
      window.addEventListener('click', firstClick, { capture: true, once: true });
    }
  });
  const firstPicture = async () => {
    await page.goto(site.base, { waitUntil: 'load' });
    await new Promise((resolve) => setTimeout(resolve, 300));
    await page.click('#overlay');
    await page.waitForFunction(() => window.d2FirstPicture !== undefined, { timeout: 20000 });
    return page.evaluate(() => window.d2FirstPicture);
  };
  const firstLoad = await firstPicture();
  const pictures = [];
  for (let i = 0; i < runs; i++) pictures.push(await firstPicture());
  figure('web_first_picture_first', firstLoad.toFixed(0), 'ms');
  figure('web_first_picture_best', Math.min(...pictures).toFixed(0), 'ms');
  figure('web_first_picture_median', median(pictures).toFixed(0), 'ms');
  figure('web_first_picture_worst', Math.max(...pictures).toFixed(0), 'ms');

  const once = async () => {
    await page.goto(`${site.base}editor.html`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.d2editor?.ready, { timeout: 20000 });
    return playTestByKey(page);
  };
  const first = await once(); // the worker is already there: the play-test's own first
  const timed = [];
  for (let i = 0; i < runs; i++) timed.push(await once());
  const totals = timed.map((r) => r.total);
  figure('web_playtest_start_first', first.total.toFixed(0), 'ms');
  figure('web_playtest_start_best', Math.min(...totals).toFixed(0), 'ms');
  figure('web_playtest_start_median', median(totals).toFixed(0), 'ms');
  figure('web_playtest_start_worst', Math.max(...totals).toFixed(0), 'ms');
  figure('web_playtest_page_median', median(timed.map((r) => r.page)).toFixed(0), 'ms');
  figure('web_playtest_wasm_median', median(timed.map((r) => r.wasm)).toFixed(0), 'ms');
  figure(
    'web_playtest_fast_forward_median',
    median(timed.map((r) => r.fastForward)).toFixed(0),
    'ms',
  );
  figure('web_playtest_sound_running', timed.every((r) => r.sound === 'running') ? 1 : 0, '');
} finally {
  await site.close();
}
