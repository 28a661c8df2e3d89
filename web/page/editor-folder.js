// SPDX-License-Identifier: GPL-3.0-or-later
// The game folder the editor saves for the desktop's `dravick2 --data DIR`: the shipped
// pictures, sprites and song, read from the game's own preloaded folder (the game's wasm,
// started only to be read), and the level file as the editor shows it.
import { storedZip } from './zip-store.js';

export const kFolderName = 'dravick2-levels';

export async function gameFolderZip(levelFile) {
  if (typeof window.createDravick !== 'function') throw new Error('the game could not be loaded');
  // An option the game refuses at once: it reads nothing and plays nothing.
  const m = await window.createDravick({
    arguments: ['--no-game'],
    d2Page: { started() {}, ended() {} },
    print() {},
    printErr() {},
  });
  const entries = [];
  for (const folder of ['screen', 'sprites', 'music']) {
    for (const name of m.FS.readdir(`/game/${folder}`).sort()) {
      if (name === '.' || name === '..') continue;
      entries.push({
        name: `${kFolderName}/${folder}/${name}`,
        bytes: m.FS.readFile(`/game/${folder}/${name}`),
      });
    }
  }
  entries.push({ name: `${kFolderName}/levels/Levels.txt`, bytes: levelFile });
  return storedZip(entries);
}
