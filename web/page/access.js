// SPDX-License-Identifier: GPL-3.0-or-later
// Playing for everyone in the page: the game's speed and colours (changed while it runs),
// its text spoken by the browser's speech synthesis and held in a live region for screen
// readers, and the racer's timer over the picture. The game decides what is said and
// what the timer shows (host::UtteranceBuilder and host::RaceTimer, as in the window);
// the page only says it and shows it.
import { withCStrings } from './c-strings.js';

export const kSpeeds = [100, 90, 80, 70, 60, 50];
export const kColours = [
  'normal',
  'deuteranopia',
  'protanopia',
  'tritanopia',
  'high-contrast',
  'grey',
];

// The settings as the page keeps them, made valid.
export function accessSettings(values) {
  const speed = Number(values.speed);
  return {
    speed: kSpeeds.includes(speed) ? speed : 100,
    colours: kColours.includes(values.colours) ? values.colours : 'normal',
    speak: values.speak === true,
    timer: values.timer === true,
  };
}

export class Access {
  constructor({ settings, games, speed, colours, speak, timer, live, overlay }) {
    this.settings = settings;
    this.games = games;
    this.live = live;
    this.overlay = overlay;
    Object.assign(settings.values, accessSettings(settings.values));
    const controls = { speed, colours, speak, timer };
    speed.value = String(settings.values.speed);
    colours.value = settings.values.colours;
    speak.checked = settings.values.speak;
    timer.checked = settings.values.timer;
    const changed = (name, value) => {
      settings.values[name] = value;
      settings.save();
      this.apply(name === 'speed');
      if (name === 'speak' && !value) this.silence();
    };
    this.speedControl = speed;
    this.changed = changed;
    controls.speed.addEventListener('change', (e) =>
      changed('speed', Number(e.currentTarget.value)),
    );
    controls.colours.addEventListener('change', (e) => changed('colours', e.currentTarget.value));
    controls.speak.addEventListener('change', (e) => changed('speak', e.currentTarget.checked));
    controls.timer.addEventListener('change', (e) => changed('timer', e.currentTarget.checked));
    // The overlay is looked at with each of the game's turns (games.onTurn), not with
    // animation frames of its own: those would keep the browser drawing the page while
    // the picture stands.
    this.lastOverlay = null;
  }

  // The window's speed-down and speed-up (F9, F10): a step of 10, said as the game says it.
  stepSpeed(step) {
    const speed = Math.max(50, Math.min(100, this.settings.values.speed + step));
    this.speedControl.value = String(speed);
    this.changed('speed', speed);
  }

  running() {
    const g = this.games.current;
    return g && g.session && g.state === 'running' && !g.fast ? g : null;
  }

  // The running game takes the controls' speed and colours; `notice` says the speed.
  apply(notice = false) {
    const g = this.running();
    if (!g) return;
    const m = g.module;
    m._d2_set_speed(g.session, this.settings.values.speed, notice ? 1 : 0);
    withCStrings(m, [this.settings.values.colours], (name) => m._d2_set_colours(g.session, name));
  }

  // A screen's text from the game: a new screen's replaces what was said and held.
  say(text, interrupts) {
    if (!this.settings.values.speak) return;
    this.live.textContent =
      interrupts || !this.live.textContent ? text : `${this.live.textContent}\n${text}`;
    const speech = globalThis.speechSynthesis;
    if (!speech || typeof SpeechSynthesisUtterance === 'undefined') return;
    if (interrupts) speech.cancel();
    speech.speak(new SpeechSynthesisUtterance(text));
  }

  silence() {
    this.live.textContent = '';
    globalThis.speechSynthesis?.cancel();
  }

  showOverlay() {
    const g = this.running();
    let text = '';
    if (g) {
      const lines = g.module.UTF8ToString(g.module._d2_overlay(g.session)).split('\n');
      // The notice (the speed) shows always, the timer's lines when asked for.
      const timerLines = this.settings.values.timer
        ? lines
        : lines.filter((l) => l.startsWith('Speed'));
      text = timerLines.filter((l) => l !== '').join('\n');
    }
    if (text === this.lastOverlay) return;
    this.lastOverlay = text;
    this.overlay.textContent = text;
    this.overlay.hidden = text === '';
  }
}
