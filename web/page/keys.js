// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard. The key's physical place (KeyboardEvent.code) goes to the machine's key
// table, the character the layout types with it beside. The machine repeats held keys
// itself, so the browser's repeats are dropped. Alt+Enter is the page's: full screen on
// or off.
function forGame(event) {
  const t = event.target;
  return !(
    t instanceof HTMLInputElement ||
    t instanceof HTMLSelectElement ||
    t instanceof HTMLTextAreaElement
  );
}

// The character a key types, as one code point; 0 for a named key (Enter, Shift, ...).
function typedCharacter(event) {
  return [...event.key].length === 1 ? event.key.codePointAt(0) : 0;
}

export function listenForKeys({ games, gate, fullScreen, music }) {
  window.addEventListener('keydown', (event) => {
    if (!forGame(event)) return;
    if (event.altKey && event.code === 'Enter') {
      event.preventDefault();
      if (!event.repeat) fullScreen.toggle();
      return;
    }
    // The browser keeps its own few: reload, developer tools, its full screen.
    if (['F5', 'F11', 'F12'].includes(event.code) || event.metaKey) return;
    event.preventDefault();
    if (gate.shown) {
      if (!event.repeat) gate.gesture();
      return;
    }
    if (event.repeat) return;
    games.sendKey(event.code, true, typedCharacter(event));
  });

  window.addEventListener('keyup', (event) => {
    if (!forGame(event) || !games.running) return;
    event.preventDefault();
    games.sendKey(event.code, false, 0);
  });

  window.addEventListener('blur', () => games.releaseAllKeys());
  document.addEventListener('visibilitychange', () => {
    games.releaseAllKeys();
    games.shown(!document.hidden);
    music.pause(document.hidden);
  });
}
