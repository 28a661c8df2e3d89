// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen pad of touch screens: an eight-way pad read by the angle from its middle
// (a dead zone there; a diagonal holds two arrows, and the game's own turn rule takes
// them as it takes two held arrow keys), the keys the screens ask for, and a field that
// brings up the system keyboard to type a password. Every press goes down the same path
// as a key of the keyboard, so a game played by touch records and replays as any other.
const kArrows = ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp'];
const kDeadZone = 0.25; // of the pad's radius

// The arrows held by a touch at (dx, dy) from the pad's middle (y down), `radius` its
// size: none in the dead zone, one in the four straight sectors of 45 degrees, two in
// the diagonal ones.
export function arrowsAt(dx, dy, radius) {
  if (Math.hypot(dx, dy) < kDeadZone * radius) return [];
  const eighth = Math.round(Math.atan2(dy, dx) / (Math.PI / 4));
  const sector = (eighth + 8) % 8; // 0 right, 1 down-right, 2 down, ... 7 up-right
  if (sector % 2 === 0) return [kArrows[sector / 2]];
  return [kArrows[(sector - 1) / 2], kArrows[((sector + 1) / 2) % 4]];
}

// The code of the key that types `character` on the PC's US keyboard, for the letters,
// digits and space; any other character goes with the Backquote key, its character given.
export function codeForCharacter(character) {
  if (/^[a-z]$/i.test(character)) return `Key${character.toUpperCase()}`;
  if (/^[0-9]$/.test(character)) return `Digit${character}`;
  if (character === ' ') return 'Space';
  return 'Backquote';
}

export class TouchPad {
  // `press(code, down, character)` is the keys' path into the game; `gate` the overlay
  // (a tap on the pad while it shows starts the game); `settings` keeps `touchPad`
  // ('auto' or 'hidden').
  constructor({ stage, arrows, keys, showButton, typeField, typeButton, hideButton, press, gate }) {
    this.stage = stage;
    this.areas = [arrows, keys];
    this.showButton = showButton;
    this.typeField = typeField;
    this.press = press;
    this.gate = gate;
    this.wanted = false; // a touch screen, or a touch seen
    this.hidden = false; // the player hid it
    this.padInUse = false; // a game controller moves the game: the pad steps aside
    this.heldArrows = new Set();
    this.dpadPointer = null;

    const dpad = arrows.querySelector('.dpad');
    this.marks = {
      ArrowUp: dpad.querySelector('.up'),
      ArrowDown: dpad.querySelector('.down'),
      ArrowLeft: dpad.querySelector('.left'),
      ArrowRight: dpad.querySelector('.right'),
    };
    this.listenToDpad(dpad);
    for (const button of keys.querySelectorAll('[data-code]')) this.listenToKey(button);
    this.listenToTyping(typeButton, typeField);
    hideButton.addEventListener('click', () => this.setHidden(true));
    showButton.addEventListener('click', () => this.setHidden(false));

    if (window.matchMedia('(pointer: coarse)').matches) this.want();
    window.addEventListener('touchstart', () => this.want(), {
      once: true,
      passive: true,
      capture: true,
    });
  }

  want() {
    this.wanted = true;
    this.layOut();
  }

  setHidden(hidden) {
    this.hidden = hidden;
    if (hidden) this.letGo();
    this.layOut();
    if (this.onHiddenChanged) this.onHiddenChanged(hidden);
  }

  // A game controller in use hides the pad; touching the screen again brings it back.
  setControllerInUse(inUse) {
    if (this.padInUse === inUse) return;
    this.padInUse = inUse;
    if (inUse) this.letGo();
    this.layOut();
  }

  get shown() {
    return this.wanted && !this.hidden && !this.padInUse;
  }

  layOut() {
    const shown = this.shown;
    for (const area of this.areas) area.hidden = !shown;
    this.stage.classList.toggle('with-pad', shown);
    this.showButton.hidden = !(this.wanted && this.hidden);
    window.dispatchEvent(new Event('resize'));
  }

  letGo() {
    this.setArrows([]);
    for (const key of this.areas[1].querySelectorAll('.pad-key.on')) {
      key.classList.remove('on');
      this.press(key.dataset.code, false, 0);
    }
  }

  setArrows(arrows) {
    const next = new Set(arrows);
    for (const code of this.heldArrows) {
      if (!next.has(code)) this.press(code, false, 0);
    }
    for (const code of next) {
      if (!this.heldArrows.has(code)) this.press(code, true, 0);
    }
    this.heldArrows = next;
    for (const [code, mark] of Object.entries(this.marks)) {
      mark.classList.toggle('on', next.has(code));
    }
  }

  listenToDpad(dpad) {
    const follow = (event) => {
      const box = dpad.getBoundingClientRect();
      const dx = event.clientX - (box.left + box.width / 2);
      const dy = event.clientY - (box.top + box.height / 2);
      this.setArrows(arrowsAt(dx, dy, box.width / 2));
    };
    dpad.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      if (this.gate.shown) return;
      this.dpadPointer = event.pointerId;
      dpad.setPointerCapture(event.pointerId);
      follow(event);
    });
    dpad.addEventListener('pointermove', (event) => {
      if (event.pointerId === this.dpadPointer) follow(event);
    });
    const end = (event) => {
      if (event.pointerId !== this.dpadPointer) return;
      this.dpadPointer = null;
      this.setArrows([]);
    };
    dpad.addEventListener('pointerup', end);
    dpad.addEventListener('pointercancel', end);
    // A tap on the pad while the overlay shows starts the game, as a tap on it does.
    dpad.addEventListener('click', () => this.gate.gesture());
  }

  listenToKey(button) {
    const code = button.dataset.code;
    const character = button.dataset.character ? button.dataset.character.codePointAt(0) : 0;
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault(); // the focus stays on the picture, no long-press menu
      if (this.gate.shown) return;
      button.setPointerCapture(event.pointerId);
      button.classList.add('on');
      this.press(code, true, character);
    });
    const up = () => {
      if (!button.classList.contains('on')) return;
      button.classList.remove('on');
      this.press(code, false, 0);
    };
    button.addEventListener('pointerup', up);
    button.addEventListener('pointercancel', up);
    // The sound may start only in a click (the browsers' rule): the first tap's.
    button.addEventListener('click', () => this.gate.gesture());
  }

  // The system keyboard types into the field; each character, Backspace and Enter go to
  // the game as a key pressed and let go.
  listenToTyping(typeButton, field) {
    typeButton.addEventListener('pointerdown', (event) => event.preventDefault());
    typeButton.addEventListener('click', () => {
      if (this.gate.shown) {
        this.gate.gesture();
        return;
      }
      field.focus({ preventScroll: true });
    });
    const tap = (code, character) => {
      this.press(code, true, character);
      this.press(code, false, 0);
    };
    field.addEventListener('beforeinput', (event) => {
      event.preventDefault();
      if (event.inputType === 'insertText' || event.inputType === 'insertCompositionText') {
        for (const character of event.data || '') {
          tap(codeForCharacter(character), character.codePointAt(0));
        }
      } else if (event.inputType === 'deleteContentBackward') {
        tap('Backspace', 0);
      } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
        tap('Enter', 0);
      }
    });
    field.addEventListener('keydown', (event) => {
      // Enter (and the done key) may come as a key only; the keyboard closes after it.
      if (event.key === 'Enter') {
        event.preventDefault();
        tap('Enter', 0);
        field.blur();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        tap('Escape', 0);
        field.blur();
      }
    });
  }
}
