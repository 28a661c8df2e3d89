// SPDX-License-Identifier: GPL-3.0-or-later
// The overlay over the picture and the game waiting behind it. The first click or key
// starts the sound (the browsers' rule) and, at the same time, the game waiting to start;
// later ones start the next game after one has ended.
export class StartGate {
  // `defaultStart()` starts the game a click plays when nothing else waits.
  // `focus` is where the keys go once a game starts (the picture).
  constructor({ overlay, overlayText, loading, music, settings, defaultStart, focus }) {
    this.overlay = overlay;
    this.focus = focus;
    this.overlayText = overlayText;
    this.loading = loading;
    this.music = music;
    this.settings = settings;
    this.defaultStart = defaultStart;
    this.pending = defaultStart;
    this.starting = false;
    overlay.addEventListener('click', () => this.gesture());
  }

  get shown() {
    return !this.overlay.hidden;
  }

  show(text) {
    this.overlayText.textContent = text;
    this.overlay.hidden = false;
  }

  // The overlay says `text` and a click or key does nothing yet (a replay loads).
  wait(text) {
    this.pending = null;
    this.show(text);
  }

  // The overlay says `text`, and a click or key plays the shipped game.
  offerDefault(text) {
    this.pending = this.defaultStart;
    this.show(text);
  }

  hide() {
    this.overlay.hidden = true;
  }

  showLoading(text) {
    this.loading.hidden = false;
    this.loading.textContent = text;
  }

  async gesture() {
    if (this.overlay.hidden || this.starting || !this.pending) return;
    const start = this.pending;
    this.pending = this.defaultStart;
    await this.run(start);
  }

  // Starts `start` now, from a click or key of the player's (a Play button of the page).
  async play(start) {
    if (this.starting) return;
    this.pending = this.defaultStart;
    this.focus.focus({ preventScroll: true });
    await this.run(start);
  }

  async run(start) {
    this.starting = true;
    const hadFocus = this.overlay.contains(document.activeElement);
    this.overlay.hidden = true;
    // The overlay had the focus (its button); the picture takes it over.
    if (hadFocus || document.activeElement === document.body) this.focus.focus();
    // The sound starts here, inside the player's gesture, and the game with it: the
    // game never waits for the soundfont, the music joins it when it has come.
    this.startMusic();
    try {
      await start();
    } finally {
      this.starting = false;
    }
  }

  startMusic() {
    const firstStart = !this.music.starting;
    const started = this.music.start((share) =>
      this.showLoading(`Loading the music… ${Math.round(share * 100)} %`),
    );
    if (!firstStart) return;
    this.music.setVolume(this.settings.values.volume / 100);
    started.then(() => {
      this.loading.hidden = true;
    });
  }

  // A game starts at once when the sound has been started; otherwise on a click or key.
  async playOrAsk(start, text) {
    if (this.music.starting) {
      await start();
    } else {
      this.pending = start;
      this.show(text);
    }
  }

  // A game that needs no gesture of its own (the editor's play-test: the key that asked
  // for it was one): it starts at once, and so does the sound where the browser lets it;
  // elsewhere the sound joins at the player's first key or tap.
  async playNow(start) {
    this.pending = this.defaultStart;
    await this.run(start);
  }
}
