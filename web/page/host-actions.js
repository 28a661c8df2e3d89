// SPDX-License-Identifier: GPL-3.0-or-later
// The host's actions in the page, from the same table of actions as the window's (the
// game's C++ says which key or button asks for which): the pause, the sound off and on,
// the volume down and up a tenth (which end a mute, as in the window), full screen, the
// speed down and up a step.
// Screenshots stay the window's: F12 is the browser's own.
export class PageActions {
  constructor({ games, music, settings, fullScreen, volumeInput, pauseButton, muteButton }) {
    this.games = games;
    this.music = music;
    this.settings = settings;
    this.fullScreen = fullScreen;
    this.volumeInput = volumeInput;
    this.pauseButton = pauseButton;
    this.muteButton = muteButton;
    this.muted = false;
    this.stepSpeed = () => {}; // the page's speed control, once it is there
    // Each action by the table's name; a name the page has no action for does nothing.
    this.actions = {
      pause: () => this.games.pause(),
      mute: () => this.setMuted(!this.muted),
      'volume-down': () => this.stepVolume(-10),
      'volume-up': () => this.stepVolume(10),
      'speed-down': () => this.stepSpeed(-10),
      'speed-up': () => this.stepSpeed(10),
      fullscreen: () => this.fullScreen.toggle(),
    };
  }

  act(name) {
    if (Object.hasOwn(this.actions, name)) this.actions[name]();
  }

  // The game's pause as the game has it (the player's, or the tab's), on the button.
  showPause(paused) {
    this.pauseButton.textContent = paused ? 'Go on' : 'Pause';
    this.pauseButton.setAttribute('aria-pressed', String(paused));
  }

  // A new game is not paused; the sound is as the player left it.
  newGame() {
    this.showPause(false);
    this.applyVolume();
  }

  setMuted(muted) {
    this.muted = muted;
    this.muteButton.textContent = muted ? 'Sound on' : 'Sound off';
    this.muteButton.setAttribute('aria-pressed', String(muted));
    this.applyVolume();
  }

  stepVolume(step) {
    const values = this.settings.values;
    values.volume = Math.max(0, Math.min(100, values.volume + step));
    this.settings.save();
    this.volumeInput.value = String(values.volume);
    this.setMuted(false);
  }

  applyVolume() {
    this.music.setVolume(this.muted ? 0 : this.settings.values.volume / 100);
  }
}
