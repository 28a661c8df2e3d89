// SPDX-License-Identifier: GPL-3.0-or-later
// The page's figures in headless Chromium (scripts/bench-web.sh runs it):
//   web_replay_time    the whole-game replay played as fast as the page goes, from the
//                      game's start to its end (no sound: nothing to hear at that speed),
//                      best of three page loads; web_replay_time_first the first of them
//   web_cpu_play       CPU of the whole browser (every process) while the page plays the
//                      same replay in real time with its music, from 9 s on
// `node bench.mjs SITE REPLAY FRAMES SECONDS`; one "name value unit" line per figure.
import { readdirSync, readFileSync } from 'node:fs';
import { openSite, sleep } from '../tests/browser.mjs';

const [siteDir, replay, frames, seconds] = process.argv.slice(2);
const figure = (name, value, unit) => console.log(`${name} ${value} ${unit}`);

// CPU ticks of a process and all its descendants.
function treeTicks(root) {
  const parents = new Map();
  const ticks = new Map();
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(pid), Number(fields[1]));
      ticks.set(Number(pid), Number(fields[11]) + Number(fields[12]));
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === root) {
        total += t;
        break;
      }
    }
  }
  return total;
}

const site = await openSite({
  folder: siteDir,
  extras: { 'bench.replay': replay },
  width: 1280,
  height: 1100,
});
try {
  const { page } = site;
  // Best of three, as the native figure is; the first, with the browser's wasm compiler
  // still tiering up, too.
  const runs = [];
  for (let i = 0; i < 3; i++) {
    await page.goto(`${site.base}?replay=bench.replay&fast&frames=${frames}`, {
      waitUntil: 'load',
    });
    await page.waitForFunction(() => window.dravick2.state === 'ended', {
      timeout: 600000,
      polling: 200,
    });
    runs.push(
      await page.evaluate(() => {
        const g = window.dravick2.game();
        return {
          ms: g.endedAt - g.startedAt,
          retraces: g.retraces,
          status: g.status,
          fingerprint: g.fingerprint,
        };
      }),
    );
  }
  const run = runs.reduce((best, r) => (r.ms < best.ms ? r : best));
  figure('web_replay_retraces', run.retraces, 'retraces');
  figure('web_replay_status', Math.max(...runs.map((r) => r.status)), '');
  figure('web_replay_time_first', (runs[0].ms / 1000).toFixed(3), 's');
  figure('web_replay_time', (run.ms / 1000).toFixed(3), 's');
  const expect = readFileSync(replay.replace(/\.replay$/, '.expect'), 'utf8');
  const same = runs.every((r) =>
    r.fingerprint
      .split('\n')
      .filter(Boolean)
      .every((line) => expect.includes(line)),
  );
  figure('web_replay_same_fingerprint', same ? 1 : 0, '');

  await page.goto(`${site.base}?replay=bench.replay`, { waitUntil: 'load' });
  await page.waitForFunction(() =>
    document.getElementById('overlay-text').textContent.includes('watch'),
  );
  await page.click('#overlay');
  await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 60000 });
  await sleep(9000);
  const pid = site.browser.process().pid;
  const hz = 100; // Linux's clock ticks per second (getconf CLK_TCK)
  const t0 = treeTicks(pid);
  const w0 = performance.now();
  await sleep(Number(seconds) * 1000);
  const t1 = treeTicks(pid);
  const w1 = performance.now();
  figure('web_cpu_play', ((100 * (t1 - t0)) / hz / ((w1 - w0) / 1000)).toFixed(2), '%');
  const stats = await page.evaluate(() => window.dravick2.musicStats());
  figure('web_music_placed', stats.placed, 'messages');
  figure('web_music_late', stats.late, 'messages');
  figure('web_music_dropped', stats.dropped, 'messages');
} finally {
  await site.close();
}
