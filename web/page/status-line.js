// SPDX-License-Identifier: GPL-3.0-or-later
// The line under the picture that says what went wrong or what to do. A new game clears
// what the last one said, but not a line that is `kept`: a replay that could not be
// loaded stays said while the shipped game is played instead.
export class StatusLine {
  constructor(element) {
    this.element = element;
    this.kept = false;
  }

  say(text, { keep = false } = {}) {
    this.element.textContent = text;
    this.kept = keep && text !== '';
  }

  // A game starts: its own lines replace the last game's.
  newGame() {
    if (!this.kept) this.element.textContent = '';
  }
}
