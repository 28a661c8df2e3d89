// SPDX-License-Identifier: GPL-3.0-or-later
// A play-test from the level editor: the editor leaves the level file it shows in
// localStorage and opens the game with ?playtest; the game plays that file with the
// shipped pictures, sprites and song, and when the program ends (Esc, then 5 at the
// menu) its recording is left for the editor and the page goes back to it. The editor's
// work and its undo history stay in localStorage all the while.
export const kPlayTestFile = 'dravick2.editor.playtest';
export const kPlayTestRun = 'dravick2.editor.playtest-run';
const kMaxFile = 64 * 1024;

export class PlayTest {
  // The play-test the page's address asks for, or null.
  static fromPage(params, storage) {
    if (!params.has('playtest')) return null;
    const text = storage.getItem(kPlayTestFile);
    if (typeof text !== 'string' || text.length === 0 || text.length > kMaxFile) return null;
    return new PlayTest(text, storage);
  }

  constructor(text, storage) {
    this.text = text;
    this.storage = storage;
  }

  // The game's arguments and files: the shipped folders linked, the level file written.
  game() {
    const bytes = new Uint8Array(this.text.length);
    for (let i = 0; i < this.text.length; ++i) bytes[i] = this.text.charCodeAt(i) & 0xff;
    return {
      args: ['--data', '/playtest'],
      files: { '/playtest/levels/Levels.txt': bytes },
      links: {
        '/playtest/screen': '/game/screen',
        '/playtest/sprites': '/game/sprites',
        '/playtest/music': '/game/music',
      },
      label: 'your levels',
    };
  }

  // The game ended: its run goes to the editor, and so does the page.
  back(entry) {
    try {
      this.storage.setItem(
        kPlayTestRun,
        JSON.stringify({ file: this.text, recording: entry.recording ?? '', status: entry.status }),
      );
    } catch {
      // storage full: the editor comes back without the run
    }
    location.href = 'editor.html';
  }
}
