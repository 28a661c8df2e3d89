// SPDX-License-Identifier: GPL-3.0-or-later
// Full screen for the picture's frame, with Escape kept for the game where the browser
// allows it.
export class FullScreen {
  constructor({ frame, picture, say }) {
    this.frame = frame;
    this.say = say;
    document.addEventListener('fullscreenchange', () => {
      if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
        navigator.keyboard.unlock();
      }
      picture.fit();
    });
  }

  async toggle() {
    if (document.fullscreenElement) {
      await document.exitFullscreen();
      return;
    }
    try {
      await this.frame.requestFullscreen({ navigationUI: 'hide' });
      // Escape is the game's key: where the browser allows, it stays the game's in full
      // screen (holding it leaves full screen).
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']);
    } catch (error) {
      this.say(`Full screen is not allowed here (${error.message}).`);
    }
  }
}
