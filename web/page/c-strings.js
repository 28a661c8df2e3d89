// SPDX-License-Identifier: GPL-3.0-or-later
// Strings handed to the game's C functions. Not through ccall, which keeps its stack
// space until the game next gives the page a turn: in the module's heap, freed at once.

// `strings` as C strings in module `m`'s memory for the length of `use(...pointers)`.
export function withCStrings(m, strings, use) {
  const pointers = strings.map((text) => {
    const size = m.lengthBytesUTF8(text) + 1;
    const pointer = m._malloc(size);
    m.stringToUTF8(text, pointer, size);
    return pointer;
  });
  try {
    return use(...pointers);
  } finally {
    for (const pointer of pointers) m._free(pointer);
  }
}
