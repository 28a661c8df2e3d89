// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/fontgen/psf_font.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "machine/cp437.hpp"

namespace fontgen {

namespace {

// Turns the bytes of a console font into glyph rows plus a map from code point to glyph. ParsePsf
// picks the version by the leading bytes, and each version's parser validates its header, copies
// the glyphs and then fills the map. That order matters, because the table readers stop at the
// number of glyphs already stored. Failures come back as nullopt with a reason in the caller's
// error string.
constexpr std::array<std::uint8_t, 2> kPsf1Magic = {0x36, 0x04};
constexpr std::array<std::uint8_t, 4> kPsf2Magic = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t kPsf1Has512Glyphs = 0x01;
constexpr std::uint8_t kPsf1HasTable = 0x02;
constexpr std::uint8_t kPsf1HasSequences = 0x04;
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr std::uint16_t kPsf1Separator = 0xFFFF, kPsf1Sequence = 0xFFFE;
constexpr std::uint8_t kPsf2Separator = 0xFF, kPsf2Sequence = 0xFE;

// Reads four bytes lowest first, whatever the host's byte order. There is no bounds check, so the
// caller must have at least at + 4 bytes.
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void Note(PsfFont& font, char32_t code_point, std::size_t glyph, bool primary) {
  auto [it, inserted] = font.by_unicode.try_emplace(code_point, GlyphRef{glyph, primary});
  // A glyph that shows the character as its own wins over one that stands in for it.
  if (!inserted && primary && !it->second.primary)
    it->second = GlyphRef{glyph, primary};
}

bool ReadGlyphs(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count,
                std::size_t height, PsfFont& font, std::string& error) {
  if (height == 0 || height > 64 || count == 0 || count > 65536) {
    error = "implausible glyph count or height";
    return false;
  }
  // Dividing the remaining bytes avoids a product that could overflow; height is known to be
  // nonzero here. With a 4-byte header and 256 glyphs of 16 rows, 4100 bytes pass, while 4099 give
  // 255 and fail.
  if (offset > bytes.size() || (bytes.size() - offset) / height < count) {
    error = "file ends inside the glyphs";
    return false;
  }
  font.height = static_cast<int>(height);
  font.glyphs.resize(count);
  for (std::size_t g = 0; g < count; ++g) {
    const auto rows = bytes.subspan(offset + g * height, height);
    font.glyphs[g].assign(rows.begin(), rows.end());
  }
  return true;
}

// Version 1 table: for each glyph, 16-bit code points, then optional sequences
// (each after 0xFFFE), then 0xFFFF.
void ReadPsf1Table(std::span<const std::uint8_t> table, PsfFont& font) {
  std::size_t glyph = 0;
  bool first = true, in_sequence = false;
  // A table that ends early leaves the remaining glyphs without characters, and an odd last byte
  // is ignored.
  for (std::size_t at = 0; at + 1 < table.size() && glyph < font.glyphs.size(); at += 2) {
    const auto value = static_cast<std::uint16_t>(table[at] | table[at + 1] << 8);
    if (value == kPsf1Separator) {
      ++glyph;
      first = true;
      in_sequence = false;
    } else if (value == kPsf1Sequence) {
      // Sequence members are skipped until the separator, since the map holds single code points
      // only.
      in_sequence = true;
    } else if (!in_sequence) {
      Note(font, value, glyph, first);
      first = false;
    }
  }
}

// Decodes one UTF-8 character at `at`; nullopt (and one byte consumed) when malformed.
std::optional<char32_t> DecodeUtf8(std::span<const std::uint8_t> text, std::size_t& at) {
  const std::uint8_t lead = text[at++];
  int extra = 0;
  char32_t value = 0;
  if (lead < 0x80)
    return lead;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  // The position moves past the continuation bytes only once all of them check out. For E2 41 the
  // lead alone is consumed, so the next call still reads 41 as a character.
  std::size_t next = at;
  for (int i = 0; i < extra; ++i, ++next) {
    if (next >= text.size() || (text[next] & 0xC0) != 0x80)
      return std::nullopt;
    // Each continuation byte adds six bits: E2 96 BA gives 0x2, then 0x96, then 0x25BA.
    value = value << 6 | (text[next] & 0x3Fu);
  }
  at = next;
  return value;
}

// Version 2 table: for each glyph, UTF-8 characters, then optional sequences (each
// after 0xFE), then 0xFF.
void ReadPsf2Table(std::span<const std::uint8_t> table, PsfFont& font) {
  std::size_t glyph = 0, at = 0;
  bool first = true, in_sequence = false;
  while (at < table.size() && glyph < font.glyphs.size()) {
    // Neither marker byte can occur in UTF-8, so both are tested before decoding.
    if (table[at] == kPsf2Separator) {
      ++at;
      ++glyph;
      first = true;
      in_sequence = false;
    } else if (table[at] == kPsf2Sequence) {
      ++at;
      // Characters in a sequence are still decoded, which moves the position on, but they are not
      // noted.
      in_sequence = true;
    } else if (const auto value = DecodeUtf8(table, at); value && !in_sequence) {
      Note(font, *value, glyph, first);
      first = false;
    }
  }
}

// Glyph g stands for PC character g and counts as primary; glyphs past the end of the PC table get
// no character.
void AssumePcOrder(PsfFont& font) {
  for (std::size_t g = 0; g < font.glyphs.size() && g < machine::kCp437ToUnicode.size(); ++g) {
    Note(font, machine::kCp437ToUnicode[g], g, true);
  }
}

std::optional<PsfFont> ParsePsf1(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < 4) {
    error = "file ends inside the header";
    return std::nullopt;
  }
  const std::uint8_t mode = bytes[2];
  const std::size_t count = (mode & kPsf1Has512Glyphs) ? 512 : 256;
  PsfFont font;
  if (!ReadGlyphs(bytes, 4, count, bytes[3], font, error))
    return std::nullopt;
  // Either flag means that a table follows the glyphs.
  if (mode & (kPsf1HasTable | kPsf1HasSequences)) {
    ReadPsf1Table(bytes.subspan(4 + count * bytes[3]), font);
  } else {
    AssumePcOrder(font);
  }
  return font;
}

std::optional<PsfFont> ParsePsf2(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < 32) {
    error = "file ends inside the header";
    return std::nullopt;
  }
  const std::uint32_t header_size = Le32(bytes, 8), flags = Le32(bytes, 12);
  const std::uint32_t count = Le32(bytes, 16), glyph_bytes = Le32(bytes, 20);
  const std::uint32_t height = Le32(bytes, 24), width = Le32(bytes, 28);
  // One byte per row requires a glyph's byte size to equal its height.
  if (width == 0 || width > 8 || glyph_bytes != height) {
    error = "glyphs are not 8 pixels wide";
    return std::nullopt;
  }
  PsfFont font;
  // The glyphs start where the header says it ends, so a header longer than the 32 bytes read here
  // is skipped whole.
  if (!ReadGlyphs(bytes, header_size, count, height, font, error))
    return std::nullopt;
  if (flags & kPsf2HasTable) {
    ReadPsf2Table(bytes.subspan(header_size + std::size_t{count} * height), font);
  } else {
    AssumePcOrder(font);
  }
  return font;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadMaybeGzipped(const std::filesystem::path& path,
                                                          std::string& error) {
  // gzread passes a file that is not compressed through unchanged.
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 16384> chunk{};
  int got = 0;
  while ((got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  // gzread returns 0 at the end of the data and a negative value on error, so the last result
  // tells the two apart.
  const bool failed = got < 0;
  gzclose(file);
  if (failed) {
    error = "cannot unpack";
    return std::nullopt;
  }
  return bytes;
}

std::optional<PsfFont> ParsePsf(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() >= 2 && bytes[0] == kPsf1Magic[0] && bytes[1] == kPsf1Magic[1]) {
    return ParsePsf1(bytes, error);
  }
  if (bytes.size() >= 4 && std::equal(kPsf2Magic.begin(), kPsf2Magic.end(), bytes.begin())) {
    return ParsePsf2(bytes, error);
  }
  error = "not a PSF font";
  return std::nullopt;
}

}  // namespace fontgen
