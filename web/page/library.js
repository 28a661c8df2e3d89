// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop program takes on its command line, picked in the page: game folders,
// a song of one's own, replays to watch, and the replay of the game played to download.
export const kFileLimit = 16 * 1024 * 1024;
export const kFolderLimit = 64 * 1024 * 1024;

// The folder's files under /mod, their names as they are: the machine matches the
// game's file names without case, as on the desktop.
// `entries`: [{path, file}], each path starting with the picked folder's own name.
export async function filesOfFolder(entries) {
  const files = {};
  let total = 0;
  for (const { path, file } of entries) {
    const parts = path.split('/').slice(1);
    if (parts.length === 0 || parts.some((p) => p === '' || p === '.' || p === '..')) continue;
    if (file.size > kFileLimit) throw new Error(`${file.name} is larger than 16 MB`);
    total += file.size;
    if (total > kFolderLimit) throw new Error('the folder holds more than 64 MB');
    files[`/mod/${parts.join('/')}`] = new Uint8Array(await file.arrayBuffer());
  }
  return files;
}

// The retrace of a replay file's last key (its lines are "RETRACE down|up KEY").
export function lastRetraceOf(bytes) {
  const text = new TextDecoder().decode(bytes);
  let last = 0;
  for (const match of text.matchAll(/^\s*(\d+)\s+(?:down|up)\s/gm)) {
    last = Math.max(last, Number(match[1]));
  }
  return last;
}

const kGameFolders = ['screen', 'sprites', 'levels', 'music'];

// Whether the files under /mod hold a game: its four folders, named in any case.
export function holdsGame(files) {
  const folders = new Set(
    Object.keys(files)
      .map((path) => path.split('/'))
      .filter((parts) => parts.length > 3)
      .map((parts) => parts[2].toLowerCase()),
  );
  return kGameFolders.every((name) => folders.has(name));
}

export class Library {
  // `frames`: the --frames limit a watched replay is given (from the page's address).
  constructor({ games, gate, say, songName, songOff, frames }) {
    this.games = games;
    this.gate = gate;
    this.say = say;
    this.songName = songName;
    this.songOff = songOff;
    this.frames = frames;
    this.song = null; // { name, bytes }
  }

  // The arguments and files of the game a click plays: the shipped game, to the song;
  // `more` arguments before the song's (--continue).
  defaultGame(more = []) {
    if (!this.song) return { args: more };
    return { args: [...more, 'SONG.MID'], files: { '/work/SONG.MID': this.song.bytes } };
  }

  async playFolder(entries) {
    const files = await filesOfFolder(entries);
    const name = entries[0].path.split('/')[0] || 'the folder';
    // Said before anything is stopped: the game being played goes on.
    if (!holdsGame(files)) {
      throw new Error(
        `${name} holds no game (it needs the folders screen, sprites, levels and music)`,
      );
    }
    if (this.song) files['/work/SONG.MID'] = this.song.bytes;
    const args = ['--data', '/mod', ...(this.song ? ['SONG.MID'] : [])];
    await this.gate.playOrAsk(
      () => this.games.start({ args, files, label: name }),
      `Click or press a key to play ${name}.`,
    );
  }

  async pickSong(file) {
    if (file.size > kFileLimit) throw new Error(`${file.name} is larger than 16 MB`);
    this.song = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    this.showSong();
    await this.gate.playOrAsk(
      () => this.games.start(this.defaultGame()),
      `Click or press a key to play to ${file.name}.`,
    );
  }

  dropSong() {
    this.song = null;
    this.showSong();
  }

  showSong() {
    this.songName.textContent = this.song ? this.song.name : 'the game’s own';
    this.songOff.hidden = !this.song;
  }

  async pickReplay(file) {
    if (file.size > kFileLimit) throw new Error(`${file.name} is larger than 16 MB`);
    await this.watch(new Uint8Array(await file.arrayBuffer()), file.name);
  }

  async watch(bytes, name, fast = false) {
    const args = ['--replay', 'watch.replay', ...(fast ? ['--fast'] : [])];
    if (this.frames) args.push('--frames', this.frames);
    const files = { '/work/watch.replay': bytes };
    const replayEnd = fast ? undefined : lastRetraceOf(bytes);
    const start = () => this.games.start({ args, files, fast, label: name, replayEnd });
    // A replay measured for speed needs no sound, so no click.
    if (fast) {
      this.gate.hide();
      await start();
    } else {
      await this.gate.playOrAsk(start, `Click or press a key to watch ${name}.`);
    }
  }

  downloadReplay() {
    const game = this.games.current;
    if (!game || !game.module) {
      this.say('Play a game first: its replay is recorded as you play.');
      return;
    }
    const text = game.state === 'ended' ? game.recording : this.games.recordingOf(game);
    const stamp = new Date().toISOString().slice(0, 16).replace(/[-:]/g, '').replace('T', '-');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = `dravick2-${stamp}.replay`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
}
