// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's C++ (editor_core.wasm): the level check of `dravick2-tools levels check`
// and the level link's rules. Only the (de)compression is done here, by the browser's
// CompressionStream and DecompressionStream; the header, version, checksum and limits
// are the C++ codec's, the same the desktop uses.
/* global createEditorCore */
import { readAtMost } from './bounded-read.js';

const encoder = new TextEncoder();

export async function loadEditorCore() {
  const core = await createEditorCore();
  const withBytes = (bytes, call) => {
    const at = core._malloc(Math.max(bytes.length, 1));
    core.HEAPU8.set(bytes, at);
    try {
      return call(at, bytes.length);
    } finally {
      core._free(at);
    }
  };
  const first = () =>
    core.HEAPU8.slice(core._d2e_first(), core._d2e_first() + core._d2e_first_size());
  const second = () =>
    core.HEAPU8.slice(core._d2e_second(), core._d2e_second() + core._d2e_second_size());
  const error = () => core.UTF8ToString(core._d2e_error());
  const maxPayload = core._d2e_max_payload();
  const maxLinkChars = core._d2e_max_link_chars();

  return {
    // The findings of `levels check` on the file's bytes.
    check(bytes) {
      return JSON.parse(withBytes(bytes, (at, n) => core.UTF8ToString(core._d2e_check(at, n))));
    },

    // The sprite files level n is drawn with: [wall, gold, hero, monster].
    spriteNames(level) {
      return JSON.parse(core.UTF8ToString(core._d2e_sprite_names(level)));
    },

    // Level n as the game draws it when play begins, from its four sprite files (bytes):
    // 320x200 RGBA, or {error}.
    render(file, level, sprites) {
      const table = core._malloc(4 * 8);
      const held = sprites.map((bytes) => {
        const at = core._malloc(Math.max(bytes.length, 1));
        core.HEAPU8.set(bytes, at);
        return at;
      });
      try {
        held.forEach((at, i) => {
          core.HEAPU32[(table >> 2) + i] = at;
          core.HEAPU32[(table >> 2) + 4 + i] = sprites[i].length;
        });
        const failed = withBytes(file, (at, n) =>
          core._d2e_render(at, n, level, table, table + 16),
        );
        return failed ? { error: error() } : { rgba: first() };
      } finally {
        held.forEach((at) => core._free(at));
        core._free(table);
      }
    },

    // The link's text for a level file (bytes) and, when given, its recording (bytes).
    async makeLink(levels, recording) {
      const recordingBytes = recording ?? new Uint8Array(0);
      const failed = withBytes(levels, (la, ln) =>
        withBytes(recordingBytes, (ra, rn) =>
          core._d2e_link_payload(la, ln, ra, rn, recording ? 1 : 0),
        ),
      );
      if (failed) throw new Error(error());
      const deflated = await deflate(first());
      withBytes(deflated, (at, n) => core._d2e_link_seal(at, n));
      return new TextDecoder().decode(first());
    },

    // Reads a link's text: {ok, status: 'read'|'damaged'|'newer'|'not-a-link', error,
    // levels, recording (bytes or null)}.
    async openLink(text) {
      const statusNames = ['read', 'damaged', 'newer', 'not-a-link'];
      const bytes = encoder.encode(text.slice(0, maxLinkChars + 16));
      let status = withBytes(bytes, (at, n) => core._d2e_link_open(at, n));
      if (status !== 0) return { ok: false, status: statusNames[status], error: error() };
      let payload;
      try {
        payload = await inflate(first(), maxPayload);
      } catch (e) {
        return { ok: false, status: 'damaged', error: `the link is damaged (${e.message})` };
      }
      status = withBytes(payload, (at, n) => core._d2e_link_decode(at, n));
      if (status !== 0) return { ok: false, status: statusNames[status], error: error() };
      return {
        ok: true,
        status: 'read',
        error: '',
        levels: first(),
        recording: core._d2e_has_second() ? second() : null,
      };
    },
  };
}

const tooLargeForALink = () => new Error('its content is larger than a link may hold');

async function deflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
  return readAtMost(stream.getReader(), Infinity, tooLargeForALink);
}

// Inflates at most `limit` bytes: a link that would inflate to more is refused as soon as
// it passes the limit, without holding the rest.
async function inflate(bytes, limit) {
  const reader = new Blob([bytes])
    .stream()
    .pipeThrough(new DecompressionStream('deflate'))
    .getReader();
  try {
    return await readAtMost(reader, limit, tooLargeForALink);
  } catch (e) {
    if (e.message.includes('larger than')) throw e;
    throw new Error('its compressed content does not inflate');
  }
}
