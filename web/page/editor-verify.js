// SPDX-License-Identifier: GPL-3.0-or-later
// A run checked in the page as `dravick2 --verify` checks it: the game's wasm (dravick2.js)
// plays the recording on the level file, headlessly at full speed, with the shipped
// pictures, sprites and song, and prints the same JSON report.
export async function verifyRun(levels, recording) {
  if (typeof window.createDravick !== 'function') throw new Error('the game could not be loaded');
  const printed = [];
  const said = [];
  let endedWith;
  const ended = new Promise((resolve) => (endedWith = resolve));
  await window.createDravick({
    arguments: ['--verify', 'proof.rec', '--data', '/proof'],
    d2Page: { started() {}, ended: (status) => endedWith(status) },
    print: (text) => printed.push(text),
    printErr: (text) => said.push(text.replace(/^dravick2: /, '')),
    preRun: [
      (m) => {
        m.FS.mkdirTree('/work');
        m.FS.writeFile('/work/proof.rec', recording);
        m.FS.mkdirTree('/proof/levels');
        m.FS.writeFile('/proof/levels/Levels.txt', levels);
        for (const folder of ['screen', 'sprites', 'music']) {
          m.FS.symlink(`/game/${folder}`, `/proof/${folder}`);
        }
      },
    ],
  });
  const status = await ended;
  const line = printed.find((text) => text.startsWith('{'));
  if (!line) throw new Error(said.join('; ') || `the game ended with status ${status}`);
  return JSON.parse(line);
}

// "N retraces (M:SS)" of a report.
export function runLength(report) {
  const seconds = Math.floor(report.seconds);
  const minutes = Math.floor(seconds / 60);
  return `${report.retraces} retraces (${minutes}:${String(seconds % 60).padStart(2, '0')})`;
}
