// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a stream whole, but never more than a limit: what the page fetches and what a
// level link inflates to are both refused as soon as they pass theirs, without holding
// the rest.

// The bytes of `reader`, at most `limit` of them; past the limit the stream is cancelled
// and the Error `tooLarge()` makes is thrown.
export async function readAtMost(reader, limit, tooLarge) {
  const parts = [];
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    total += value.length;
    if (total > limit) {
      await reader.cancel().catch(() => {});
      throw tooLarge();
    }
    parts.push(value);
  }
  const bytes = new Uint8Array(total);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}
