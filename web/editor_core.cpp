// SPDX-License-Identifier: GPL-3.0-or-later
// The level editor's C++ in the page: `levels check` as the tools run it, and the level
// link's rules (header, version, checksum, limits). The page (web/page/editor-core.js)
// does only the deflating and inflating, with the browser's own streams.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/level_link.hpp"
#include "machine/json_text.hpp"
#include "tools/level_check.hpp"
#include "tools/level_render.hpp"
#include "tools/palette8.hpp"
#include "tools/sprite_file.hpp"
#include "tools/tool_error.hpp"

namespace {

// What the last call gave the page: up to two byte strings and an error line. The page
// copies them out at once.
struct Results {
  std::vector<std::uint8_t> first, second;
  bool has_second = false;
  std::string error;
  std::string json;
};

Results& Out() {
  static Results results;
  return results;
}

int StatusNumber(host::LinkRead::Status status) {
  switch (status) {
    case host::LinkRead::Status::kRead:
      return 0;
    case host::LinkRead::Status::kDamaged:
      return 1;
    case host::LinkRead::Status::kNewer:
      return 2;
    case host::LinkRead::Status::kNotALink:
      break;
  }
  return 3;
}

std::span<const std::uint8_t> Span(const std::uint8_t* data, std::size_t size) {
  return {data, data == nullptr ? 0 : size};
}

}  // namespace

extern "C" {

// The findings of `levels check` on the file, as JSON: {"faults": N, "findings": [{"severity",
// "level", "row", "column", "message"}], "levels": [{"level", "columns", "rows",
// "monsters", "gold"}]}. Rows and columns count from 1; 0 means the file as a whole.
EMSCRIPTEN_KEEPALIVE const char* d2e_check(const std::uint8_t* file, std::size_t size) {
  const tools::LevelCheckReport report = tools::CheckLevelFile(Span(file, size));
  std::string json =
      "{\"faults\": " + std::to_string(report.HasFaults() ? 1 : 0) + ", \"findings\": [";
  bool first = true;
  for (const tools::LevelFinding& f : report.findings) {
    json += first ? "" : ", ";
    first = false;
    json += "{\"severity\": \"";
    json += f.severity == tools::LevelFinding::Severity::kFault ? "error" : "warning";
    json += "\", \"level\": " + std::to_string(f.level) + ", \"row\": " + std::to_string(f.row) +
            ", \"column\": " + std::to_string(f.column) +
            ", \"message\": " + machine::JsonString(f.message) + "}";
  }
  json += "], \"levels\": [";
  first = true;
  for (const tools::LevelSummary& l : report.levels) {
    json += first ? "" : ", ";
    first = false;
    json +=
        "{\"level\": " + std::to_string(l.level) + ", \"columns\": " + std::to_string(l.columns) +
        ", \"rows\": " + std::to_string(l.rows) + ", \"monsters\": " + std::to_string(l.monsters) +
        ", \"gold\": " + std::to_string(l.gold) + "}";
  }
  Out().json = json + "]}";
  return Out().json.c_str();
}

// The payload to deflate into `first`; 0, or 1 with the error line.
EMSCRIPTEN_KEEPALIVE int d2e_link_payload(const std::uint8_t* levels, std::size_t levels_size,
                                          const std::uint8_t* recording, std::size_t recording_size,
                                          int has_recording) {
  host::LinkContent content;
  content.levels.assign(reinterpret_cast<const char*>(levels), levels == nullptr ? 0 : levels_size);
  if (has_recording)
    content.recording = std::string(reinterpret_cast<const char*>(recording),
                                    recording == nullptr ? 0 : recording_size);
  auto payload = host::EncodeLinkPayload(content, Out().error);
  if (!payload)
    return 1;
  Out().first = std::move(*payload);
  return 0;
}

// The link's text around a zlib stream, into `first`.
EMSCRIPTEN_KEEPALIVE void d2e_link_seal(const std::uint8_t* deflated, std::size_t size) {
  const std::string text = host::SealLink(Span(deflated, size));
  Out().first.assign(text.begin(), text.end());
}

// Checks a link's text; on 0 the zlib stream is in `first`. 1 damaged, 2 newer, 3 not a link,
// with the error line.
EMSCRIPTEN_KEEPALIVE int d2e_link_open(const std::uint8_t* text, std::size_t size) {
  host::LinkRead read = host::OpenLink(
      std::string_view(reinterpret_cast<const char*>(text), text == nullptr ? 0 : size));
  Out().error = read.error;
  Out().first = std::move(read.deflated);
  return StatusNumber(read.status);
}

// Reads an inflated payload: the level file into `first`, the recording (when there is
// one) into `second`; the status as d2e_link_open's.
EMSCRIPTEN_KEEPALIVE int d2e_link_decode(const std::uint8_t* payload, std::size_t size) {
  const host::LinkRead read = host::DecodeLinkPayload(Span(payload, size));
  Out().error = read.error;
  Out().first.assign(read.content.levels.begin(), read.content.levels.end());
  Out().has_second = read.content.recording.has_value();
  Out().second.clear();
  if (read.content.recording)
    Out().second.assign(read.content.recording->begin(), read.content.recording->end());
  return StatusNumber(read.status);
}

// The sprite files level n is drawn with (wall, gold, hero, monster), as a JSON array of
// names without the extension.
EMSCRIPTEN_KEEPALIVE const char* d2e_sprite_names(int level) {
  std::string json = "[";
  for (const std::string_view name : tools::LevelSpriteNames(level)) {
    json += (json.size() > 1 ? ", " : "") + machine::JsonString(name);
  }
  Out().json = json + "]";
  return Out().json.c_str();
}

// Level n of the file as the game draws it when play begins (`levels show`), from the four
// sprite files d2e_sprite_names gives: 320x200 RGBA into `first`. 0, or 1 with the error.
EMSCRIPTEN_KEEPALIVE int d2e_render(const std::uint8_t* file, std::size_t size, int level,
                                    const std::uint8_t* const* sprites,
                                    const std::size_t* sprite_sizes) {
  try {
    std::vector<std::string> warnings;
    const auto names = tools::LevelSpriteNames(level);
    tools::Sprite images[4];
    for (int i = 0; i < 4; ++i) {
      const auto at = static_cast<std::size_t>(i);
      images[i] =
          tools::DecodeSpr(Span(sprites[i], sprite_sizes[i]), std::string(names[at]), warnings);
    }
    const tools::LevelSprites level_sprites{images[0], images[1], images[2], images[3]};
    const tools::Screen screen =
        tools::RenderLevel(Span(file, size), level, level_sprites, warnings);
    const tools::Palette8& palette = tools::DefaultPalette8();
    std::vector<std::uint8_t>& out = Out().first;
    out.clear();
    out.reserve(screen.pixels().size() * 4);
    for (const std::uint8_t index : screen.pixels()) {
      const host::Rgb8& c = palette[index];
      out.insert(out.end(), {c.r, c.g, c.b, 255});
    }
    return 0;
  } catch (const std::exception& e) {
    Out().error = e.what();
    return 1;
  }
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* d2e_first() {
  return Out().first.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t d2e_first_size() {
  return Out().first.size();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* d2e_second() {
  return Out().second.data();
}
EMSCRIPTEN_KEEPALIVE std::size_t d2e_second_size() {
  return Out().second.size();
}
EMSCRIPTEN_KEEPALIVE int d2e_has_second() {
  return Out().has_second ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* d2e_error() {
  return Out().error.c_str();
}
EMSCRIPTEN_KEEPALIVE std::size_t d2e_max_payload() {
  return host::kMaxLinkPayloadBytes;
}
EMSCRIPTEN_KEEPALIVE std::size_t d2e_max_link_chars() {
  return host::kMaxLinkChars;
}

}  // extern "C"
