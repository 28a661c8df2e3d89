// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard. The game takes keys only while the picture (the frame round the canvas)
// has the focus: a click on it or its Play button gives it, Tab and Shift+Tab leave it,
// and the page's controls keep their own keys. The key's physical place
// (KeyboardEvent.code) goes to the machine's key table, the character the layout types
// with it beside. The machine repeats held keys itself, so the browser's repeats are
// dropped. Alt+Enter is the page's anywhere: full screen on or off.

// The character a key types, as one code point; 0 for a named key (Enter, Shift, ...).
function typedCharacter(event) {
  return [...event.key].length === 1 ? event.key.codePointAt(0) : 0;
}

export function listenForKeys({ frame, games, gate, fullScreen, music, actions }) {
  window.addEventListener('keydown', (event) => {
    // In the picture, full screen is one of the host's actions (below).
    if (frame.contains(event.target) && games.running) return;
    if (event.altKey && event.code === 'Enter') {
      event.preventDefault();
      if (!event.repeat) fullScreen.toggle();
    }
  });

  frame.addEventListener('keydown', (event) => {
    if (event.altKey && event.code === 'Enter' && !games.running) return;
    // The host's own keys (Pause, Ctrl+M, Ctrl+minus and plus, Alt+Enter) never reach
    // the game, nor their repeats.
    const action = games.actionOfKey(event);
    // The window's screenshot key is the browser's own in the page (F12).
    if (action && action !== 'screenshot') {
      event.preventDefault();
      if (!event.repeat) actions.act(action);
      return;
    }
    // The browser keeps its own few: reload, developer tools, its full screen; Tab moves
    // the focus on.
    if (['F5', 'F11', 'F12', 'Tab'].includes(event.code) || event.metaKey) return;
    event.preventDefault();
    if (gate.shown) {
      if (!event.repeat) gate.gesture();
      return;
    }
    if (event.repeat) return;
    games.sendKey(event.code, true, typedCharacter(event));
  });

  frame.addEventListener('keyup', (event) => {
    if (!games.running) return;
    event.preventDefault();
    games.sendKey(event.code, false, 0);
  });

  // Keys held as the picture loses the focus would never see their key-up.
  frame.addEventListener('focusout', (event) => {
    if (!frame.contains(event.relatedTarget)) games.releaseAllKeys();
  });
  window.addEventListener('blur', () => games.releaseAllKeys());
  document.addEventListener('visibilitychange', () => {
    games.releaseAllKeys();
    games.shown(!document.hidden);
    music.pause(document.hidden);
  });
}
