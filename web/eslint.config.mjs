// SPDX-License-Identifier: GPL-3.0-or-later
// The page's scripts (browser modules), the music worklet (the audio thread's scope) and
// the tests and tools (node).
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['node_modules/'] },
  js.configs.recommended,
  {
    rules: {
      'no-unused-vars': ['error', { args: 'after-used', argsIgnorePattern: '^_' }],
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
    },
  },
  {
    files: ['page/**/*.js'],
    languageOptions: {
      sourceType: 'module',
      globals: { ...globals.browser, createDravick: 'readonly' },
    },
  },
  {
    // The service worker: a classic script in the worker's own scope.
    files: ['page/sw.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.serviceworker } },
  },
  {
    files: ['page/music-worklet.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        AudioWorkletProcessor: 'readonly',
        registerProcessor: 'readonly',
        sampleRate: 'readonly',
        currentFrame: 'readonly',
      },
    },
  },
  {
    files: ['tests/**/*.mjs', 'tools/**/*.mjs', '*.mjs'],
    // The functions handed to page.evaluate run in the browser.
    languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
];
