// SPDX-License-Identifier: GPL-3.0-or-later
// The page's figures in headless Chromium (scripts/bench-web.sh runs it):
//   web_replay_time    the whole-game replay played as fast as the page goes, from the
//                      game's start to its end (no sound: nothing to hear at that speed),
//                      best of three page loads; web_replay_time_first the first of them
//   web_cpu_play       CPU of the whole browser (every process) while the page plays the
//                      same replay in real time with its music, from 9 s on: Dravick walks
//   web_cpu_floor      the same for the floor (floor-page.html, never shipped): a page
//                      that only puts a new 320x200 picture into a canvas every animation
//                      frame, scaled to the rectangle the game's picture takes
//   web_cpu_standing   the game in play with Dravick standing (level 1 started, no key
//                      after), its music playing
//   web_cpu_play_vs_floor, web_cpu_standing_vs_floor   the two against the floor, all
//                      three measured one after the other, in the same minute or two
//   web_cpu_play_music, web_cpu_standing_music   the part of each that plays the music
//                      (the browser's audio service, the AudioWorklet's and the audio
//                      output's threads); web_cpu_play_picture_vs_floor: play without it
// `node bench.mjs SITE REPLAY FRAMES SECONDS [ROUNDS [SCALING]]`; one "name value unit"
// line per figure. The CPU figures are medians of ROUNDS (3) rounds of all three, the
// game's picture scaled as the page's setting SCALING says (its default: sharp).
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openSite, sleep } from '../tests/browser.mjs';

const [siteDir, replay, frames, seconds, roundsText = '3', scaling = ''] = process.argv.slice(2);
const rounds = Math.max(1, Number(roundsText) || 1);
const figure = (name, value, unit) => console.log(`${name} ${value} ${unit}`);

const ticksOf = (statFile) => {
  const stat = readFileSync(statFile, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) };
};

// CPU ticks of a process and all its descendants: `total`, and `sound`, the part of it
// that plays the music: the browser's audio service and, in the page's process, the
// AudioWorklet's thread (FluidSynth) and the audio output's.
function treeTicks(root) {
  const processes = new Map();
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      processes.set(Number(pid), ticksOf(`/proc/${pid}/stat`));
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  let sound = 0;
  for (const [pid, { ticks }] of processes) {
    let p = pid;
    while (p > 1 && p !== root) p = processes.get(p)?.parent ?? 0;
    if (p !== root) continue;
    total += ticks;
    try {
      if (readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('audio.mojom.AudioService')) {
        sound += ticks;
        continue;
      }
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        const comm = readFileSync(`/proc/${pid}/task/${task}/comm`, 'utf8');
        if (/^(Realtime Audio|AudioOutputDevi)/.test(comm)) {
          sound += ticksOf(`/proc/${pid}/task/${task}/stat`).ticks;
        }
      }
    } catch {
      // gone meanwhile
    }
  }
  return { total, sound };
}

// Level 1 started from the menu as the whole-game replay starts it, then no key: a last
// key far off keeps the replay from ending (and the page from saying so) meanwhile.
const standing = mkdtempSync(path.join(os.tmpdir(), 'dravick2-bench-'));
writeFileSync(
  path.join(standing, 'standing.replay'),
  'seed 6\n418 down 1\n419 up 1\n999999 up 1\n',
);
const here = path.dirname(fileURLToPath(import.meta.url));
const site = await openSite({
  folder: siteDir,
  extras: {
    'bench.replay': replay,
    'standing.replay': path.join(standing, 'standing.replay'),
    'floor.html': path.join(here, 'floor-page.html'),
  },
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

  const pid = site.browser.process().pid;
  const hz = 100; // Linux's clock ticks per second (getconf CLK_TCK)
  // Percent of a core, all of it and the music's part.
  const cpuOver = async (ms) => {
    const t0 = treeTicks(pid);
    const w0 = performance.now();
    await sleep(ms);
    const t1 = treeTicks(pid);
    const w1 = performance.now();
    const percent = (ticks) => (100 * ticks) / hz / ((w1 - w0) / 1000);
    return { all: percent(t1.total - t0.total), sound: percent(t1.sound - t0.sound) };
  };
  // A replay watched in real time with its music, measured from 9 s on (level 1 in play).
  const watch = async (name) => {
    await page.goto(`${site.base}?replay=${name}`, { waitUntil: 'load' });
    if (scaling) await page.select('#scaling', scaling);
    await page.waitForFunction(() =>
      document.getElementById('overlay-text').textContent.includes('watch'),
    );
    await page.click('#overlay');
    await page.waitForFunction(() => window.dravick2.state === 'running', { timeout: 60000 });
    await sleep(9000);
    return cpuOver(Number(seconds) * 1000);
  };

  // The machine is shared and its load moves from minute to minute: the three are
  // measured in turn, `rounds` times, and each figure is the median of its rounds (each
  // ratio the median of the rounds' own ratios, its parts measured in the same minute).
  const rows = [];
  let stats = null;
  for (let round = 0; round < rounds; round++) {
    const play = await watch('bench.replay');
    stats = await page.evaluate(() => window.dravick2.musicStats());
    const { x, y, w, h } = await page.$eval('#screen', (c) => {
      const r = c.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    });
    await page.goto(`${site.base}floor.html?x=${x}&y=${y}&w=${w}&h=${h}`, { waitUntil: 'load' });
    await sleep(2000);
    const floor = await cpuOver(Number(seconds) * 1000);
    const still = await watch('standing.replay');
    rows.push({ play, floor, still });
  }
  const median = (pick) => {
    const values = rows.map(pick).sort((a, b) => a - b);
    const mid = values.length >> 1;
    return values.length % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
  };
  figure('web_cpu_play', median((r) => r.play.all).toFixed(2), '%');
  figure('web_cpu_play_music', median((r) => r.play.sound).toFixed(2), '%');
  figure('web_music_placed', stats.placed, 'messages');
  figure('web_music_late', stats.late, 'messages');
  figure('web_music_dropped', stats.dropped, 'messages');
  figure('web_cpu_floor', median((r) => r.floor.all).toFixed(2), '%');
  figure('web_cpu_standing', median((r) => r.still.all).toFixed(2), '%');
  figure('web_cpu_standing_music', median((r) => r.still.sound).toFixed(2), '%');
  figure('web_cpu_play_vs_floor', median((r) => r.play.all / r.floor.all).toFixed(2), 'x');
  figure('web_cpu_standing_vs_floor', median((r) => r.still.all / r.floor.all).toFixed(2), 'x');
  // The picture's part alone: all but the music, which the floor does not play.
  const picture = (r) => (r.play.all - r.play.sound) / r.floor.all;
  figure('web_cpu_play_picture_vs_floor', median(picture).toFixed(2), 'x');
  figure('web_cpu_rounds', rows.length, '');
  const each = (pick) => rows.map((r) => pick(r).toFixed(1)).join(',');
  figure(
    'web_cpu_play_each',
    each((r) => r.play.all),
    '%',
  );
  figure(
    'web_cpu_floor_each',
    each((r) => r.floor.all),
    '%',
  );
} finally {
  await site.close();
  rmSync(standing, { recursive: true, force: true });
}
