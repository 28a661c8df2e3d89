// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: turns packaged console fonts into the program's two glyph tables,
// 256 glyphs each in PC character order (code page 437).
//
//   make_font_tables OUT.cpp --8x8 FONT... --8x16 FONT...
//
// Each character is looked up in the fonts in the order given; a character no font
// has stays blank.
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "machine/ascii.hpp"
#include "machine/cp437.hpp"
#include "machine/fontgen/psf_font.hpp"

namespace {

// Characters that fonts often hold under a neighbouring code point instead.
struct Alternate {
  char32_t wanted;
  std::array<char32_t, 2> instead;
};
constexpr std::array<Alternate, 10> kAlternates = {{
    {0x25BA, {0x25B6, 0x25B8}},  // pointer right: triangle right
    {0x25C4, {0x25C0, 0x25C2}},  // pointer left: triangle left
    {0x2022, {0x25CF, 0}},       // bullet: black circle
    {0x00DF, {0x03B2, 0}},       // sharp s: beta
    {0x00B5, {0x03BC, 0}},       // micro sign: mu
    {0x03A9, {0x2126, 0}},       // omega: ohm sign
    {0x03C6, {0x03D5, 0}},       // phi: phi symbol
    {0x03B5, {0x2208, 0}},       // epsilon: element of
    {0x25A0, {0x25AE, 0}},       // black square: black vertical rectangle
    {0x00A0, {0x0020, 0}},       // no-break space: space
}};

std::vector<char32_t> Candidates(char32_t wanted) {
  std::vector<char32_t> result{wanted};
  for (const Alternate& a : kAlternates) {
    if (a.wanted != wanted)
      continue;
    for (char32_t c : a.instead) {
      if (c != 0)
        result.push_back(c);
    }
  }
  return result;
}

struct LoadedFont {
  std::string name;
  fontgen::PsfFont font;
};

// The glyph rows of one PC character: the first font that shows it as its own
// character, else the first that has it at all, trying each alternate in turn.
std::optional<std::vector<std::uint8_t>> FindGlyph(const std::vector<LoadedFont>& fonts,
                                                   char32_t wanted) {
  for (char32_t candidate : Candidates(wanted)) {
    for (bool need_primary : {true, false}) {
      for (const LoadedFont& f : fonts) {
        const auto it = f.font.by_unicode.find(candidate);
        if (it == f.font.by_unicode.end() || (need_primary && !it->second.primary))
          continue;
        return f.font.glyphs[it->second.glyph];
      }
    }
  }
  return std::nullopt;
}

bool LoadFonts(const std::vector<std::string>& paths, int height, std::vector<LoadedFont>& out) {
  for (const std::string& path : paths) {
    std::string error;
    const auto bytes = fontgen::ReadMaybeGzipped(path, error);
    auto font = bytes ? fontgen::ParsePsf(*bytes, error) : std::nullopt;
    if (font && font->height != height) {
      error = "glyphs are " + std::to_string(font->height) + " rows high, not " +
              std::to_string(height);
      font.reset();
    }
    if (!font) {
      std::cerr << "make_font_tables: " << path << ": " << error << '\n';
      return false;
    }
    out.push_back({path, std::move(*font)});
  }
  return true;
}

std::string Hex(unsigned value, int digits) {
  return machine::HexDigits(value, digits, machine::HexCase::kUpper);
}

// Writes one table as C++ and reports the characters left blank.
void WriteTable(std::ostream& out, std::string_view name, int height,
                const std::vector<LoadedFont>& fonts) {
  std::vector<std::string> blank;
  out << "constexpr std::array<std::array<std::uint8_t, " << height << ">, 256> " << name
      << " = {{\n";
  for (unsigned code = 0; code < 256; ++code) {
    const char32_t wanted = machine::kCp437ToUnicode[code];
    std::optional<std::vector<std::uint8_t>> rows;
    if (wanted != 0)
      rows = FindGlyph(fonts, wanted);
    if (!rows && wanted != 0)
      blank.push_back("0x" + Hex(code, 2));
    out << "    {{";
    for (int r = 0; r < height; ++r) {
      out << (r ? ", " : "") << "0x" << Hex(rows ? (*rows)[static_cast<std::size_t>(r)] : 0u, 2);
    }
    out << "}},  // 0x" << Hex(code, 2) << " U+" << Hex(static_cast<unsigned>(wanted), 4) << '\n';
  }
  out << "}};\n\n";
  if (!blank.empty()) {
    std::cerr << "make_font_tables: 8x" << height << ": no glyph, left blank:";
    for (const std::string& b : blank) std::cerr << ' ' << b;
    std::cerr << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> paths8, paths16;
  std::vector<std::string>* into = nullptr;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--8x8") {
      into = &paths8;
    } else if (args[i] == "--8x16") {
      into = &paths16;
    } else if (into != nullptr) {
      into->push_back(args[i]);
    }
  }
  if (args.empty() || paths8.empty() || paths16.empty()) {
    std::cerr << "usage: make_font_tables OUT.cpp --8x8 FONT... --8x16 FONT...\n";
    return 2;
  }
  std::vector<LoadedFont> fonts8, fonts16;
  if (!LoadFonts(paths8, 8, fonts8) || !LoadFonts(paths16, 16, fonts16))
    return 1;

  std::ostringstream out;
  out << "// Generated at build time by make_font_tables from the console fonts\n";
  for (const auto* fonts : {&fonts8, &fonts16}) {
    for (const LoadedFont& f : *fonts) out << "//   " << f.name << '\n';
  }
  out << "// Do not edit.\n"
         "#include \"machine/font.hpp\"\n\n"
         "namespace machine {\n\n"
         "namespace {\n\n";
  WriteTable(out, "kGlyphs8x8", 8, fonts8);
  WriteTable(out, "kGlyphs8x16", 16, fonts16);
  out << "}  // namespace\n\n"
         "const std::array<std::uint8_t, 8>& Glyph8x8(std::uint8_t code) {\n"
         "  return kGlyphs8x8[code];\n"
         "}\n\n"
         "const std::array<std::uint8_t, 16>& Glyph8x16(std::uint8_t code) {\n"
         "  return kGlyphs8x16[code];\n"
         "}\n\n"
         "}  // namespace machine\n";

  std::ofstream file(args[0], std::ios::binary | std::ios::trunc);
  file << out.str();
  if (!file.flush()) {
    std::cerr << "make_font_tables: cannot write " << args[0] << '\n';
    return 1;
  }
  return 0;
}
