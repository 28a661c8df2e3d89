// SPDX-License-Identifier: GPL-3.0-or-later
// A replay named by the page's address (`?replay=URL`): fetched with the limit every
// file the page takes has, and a time limit, so that neither a huge answer nor a server
// that never answers takes the page with it.
import { readAtMost } from './bounded-read.js';

export const kReplayTimeoutMs = 10000;

// The bytes at `url`, or an Error that says in a few words why not.
export async function fetchLimited(url, limit, timeoutMs = kReplayTimeoutMs) {
  const abort = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => {
    timedOut = true;
    abort.abort();
  }, timeoutMs);
  const tooLarge = () => new Error(`it is larger than ${limit / (1024 * 1024)} MB`);
  try {
    const response = await fetch(url, { signal: abort.signal });
    if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
    if (Number(response.headers.get('Content-Length')) > limit) throw tooLarge();
    return await readAtMost(response.body.getReader(), limit, tooLarge);
  } catch (error) {
    if (timedOut) throw new Error(`no answer within ${timeoutMs / 1000} s`);
    throw error;
  } finally {
    clearTimeout(timer);
  }
}

// The `frames` of the address as --frames takes it: a whole number, 0 or more. Returns
// {frames} (null when not given) or {error}.
export function framesOf(text) {
  if (text === null) return { frames: null };
  if (!/^\d{1,15}$/.test(text)) return { error: `frames=${text} is not a number of frames` };
  return { frames: text };
}
