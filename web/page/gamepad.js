// SPDX-License-Identifier: GPL-3.0-or-later
// Game controllers through the browser's Gamepad API, read once per animation frame and
// taken through the window's own controller table (the game's C++: the d-pad and the
// left stick as the arrows, A "1", B Escape, Start the pause, every other button Enter;
// `pad-BUTTON` lines rebind them). Only a pad with the standard mapping is taken: the
// others' buttons have no agreed places. While a pad is in use the touch pad steps aside.
const kStandardButtons = 17;

// The buttons held (bit i for the standard layout's button i) and the left stick.
export function readingOf(pad) {
  let buttons = 0;
  const count = Math.min(pad.buttons.length, kStandardButtons);
  for (let i = 0; i < count; i++) {
    if (pad.buttons[i].pressed) buttons |= 1 << i;
  }
  return { buttons, x: pad.axes[0] || 0, y: pad.axes[1] || 0 };
}

export class Gamepads {
  // `read(reading)` gives a reading to the game and returns the actions it asked for;
  // `act(name)` does one; `inUse(bool)` hears whether a pad moves the game.
  constructor({ read, act, inUse, gate }) {
    this.read = read;
    this.act = act;
    this.inUse = inUse;
    this.gate = gate;
    this.polling = false;
    this.last = null;
    window.addEventListener('gamepadconnected', () => this.poll());
    window.addEventListener('gamepaddisconnected', () => this.poll());
    // A touch on the screen brings the touch pad back.
    window.addEventListener('touchstart', () => this.inUse(false), { passive: true });
    this.poll();
  }

  standardPad() {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (const pad of pads) {
      if (pad && pad.connected && pad.mapping === 'standard') return pad;
    }
    return null;
  }

  poll() {
    if (this.polling) return;
    this.polling = true;
    const frame = () => {
      const pad = this.standardPad();
      const reading = pad ? readingOf(pad) : { buttons: 0, x: 0, y: 0 };
      const changed =
        !this.last ||
        reading.buttons !== this.last.buttons ||
        reading.x !== this.last.x ||
        reading.y !== this.last.y;
      if (changed) this.take(reading);
      this.last = reading;
      // Polled while a pad is there; a new one is heard of by its event.
      if (pad) requestAnimationFrame(frame);
      else this.polling = false;
    };
    requestAnimationFrame(frame);
  }

  take(reading) {
    const moved = reading.buttons !== 0 || Math.abs(reading.x) > 0.5 || Math.abs(reading.y) > 0.5;
    if (moved) this.inUse(true);
    const pressed = this.last ? reading.buttons & ~this.last.buttons : reading.buttons;
    // The overlay waits: a button pressed starts the game, as a key does.
    if (this.gate.shown) {
      if (pressed) this.gate.gesture();
      return;
    }
    for (const action of this.read(reading)) this.act(action);
  }
}
