// SPDX-License-Identifier: GPL-3.0-or-later
// "Can it be cleared?": the replay bot of tools/dev (bot_core.wasm) in a Worker of its
// own, so the page goes on while it plays. It gets the level file and how many levels
// it holds, plays them from the frames alone, seed after seed, and posts back the run
// that cleared them, or that none did. The page ends it when its time is up.
/* global importScripts, createBot */
importScripts('bot_core.js');

self.onmessage = async ({ data }) => {
  const { levels, count, tries } = data;
  const printed = [];
  try {
    const bot = await createBot({
      print: (text) => printed.push(text),
      printErr: (text) => printed.push(text),
      preRun: [
        (m) => {
          m.FS.mkdirTree('/work');
          m.FS.mkdirTree('/levels-game/levels');
          m.FS.writeFile('/levels-game/levels/Levels.txt', levels);
          for (const folder of ['screen', 'sprites', 'music']) {
            m.FS.symlink(`/game/${folder}`, `/levels-game/${folder}`);
          }
        },
      ],
    });
    const status = bot.callMain([
      '--data',
      '/levels-game',
      '--out',
      '/work/run',
      '--levels',
      String(count),
      '--tries',
      String(tries),
    ]);
    if (status === 0) {
      const recording = bot.FS.readFile('/work/run.replay', { encoding: 'utf8' });
      self.postMessage({ cleared: true, recording, said: printed.join('\n') });
    } else {
      self.postMessage({ cleared: false, said: printed.join('\n') });
    }
  } catch (e) {
    self.postMessage({ cleared: false, said: `${printed.join('\n')}\n${e}` });
  }
};
