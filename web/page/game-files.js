// SPDX-License-Identifier: GPL-3.0-or-later
// The game's wasm and its preloaded game folder, fetched as the page loads (never after
// the soundfont, nor at the first click) and handed to every game the page starts: the
// wasm is compiled once and each game is an instance of its own, with a copy of the
// folder of its own. What cannot be had here (a page opened as a file) the game's
// module fetches itself, as it would without this.
export class GameFiles {
  constructor() {
    this.compiled = WebAssembly.compileStreaming(fetch('dravick2.wasm')).catch((error) => {
      console.warn('dravick2: the wasm is fetched again at the start:', error);
      return null;
    });
    this.data = fetch('dravick2.data')
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .catch(() => null);
  }

  // What createDravick takes besides the game's own options, once both files are in.
  async moduleOptions() {
    const [compiled, data] = await Promise.all([this.compiled, this.data]);
    const options = {};
    if (compiled) {
      options.instantiateWasm = (imports, receive) => {
        WebAssembly.instantiate(compiled, imports).then(
          (instance) => receive(instance, compiled),
          (error) => console.error('dravick2: the game could not be started:', error),
        );
        return {}; // the exports come to `receive`
      };
    }
    // Only the folder this build was made with: its size is the build's own.
    if (data) {
      options.getPreloadedPackage = (name, size) =>
        data.byteLength === size ? data.slice(0) : null;
    }
    return options;
  }
}
