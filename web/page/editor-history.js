// SPDX-License-Identifier: GPL-3.0-or-later
// The work and its undo history, kept in localStorage after every change, so that a
// reload or a closed tab loses nothing. Each step is the whole level file's text (at most
// a few kilobytes); when the browser's storage is full the oldest steps go first.

const KEY = 'dravick2.editor.work';

export function createHistory(storage = window.localStorage) {
  let steps = [];
  let index = -1;
  let levelIndex = 0;

  const save = () => {
    for (;;) {
      try {
        storage.setItem(KEY, JSON.stringify({ steps, index, levelIndex }));
        return;
      } catch {
        if (steps.length <= 1 || index <= 0) return;
        steps.shift();
        index -= 1;
      }
    }
  };

  return {
    // The kept work, or null.
    restore() {
      try {
        const kept = JSON.parse(storage.getItem(KEY) ?? 'null');
        if (!kept || !Array.isArray(kept.steps) || kept.steps.length === 0) return null;
        if (!kept.steps.every((s) => typeof s === 'string')) return null;
        steps = kept.steps;
        index = Math.min(Math.max(0, kept.index | 0), steps.length - 1);
        levelIndex = Math.max(0, kept.levelIndex | 0);
        return { text: steps[index], levelIndex };
      } catch {
        return null;
      }
    },
    // A new state: the steps after the current one are dropped.
    push(text) {
      if (steps[index] === text) return;
      steps = steps.slice(0, index + 1);
      steps.push(text);
      index = steps.length - 1;
      save();
    },
    setLevelIndex(n) {
      levelIndex = n;
      save();
    },
    undo() {
      if (index <= 0) return null;
      index -= 1;
      save();
      return steps[index];
    },
    redo() {
      if (index >= steps.length - 1) return null;
      index += 1;
      save();
      return steps[index];
    },
    canUndo: () => index > 0,
    canRedo: () => index < steps.length - 1,
  };
}
