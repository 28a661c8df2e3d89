// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "machine/number_text.hpp"
#include "tools/byte_file.hpp"
#include "tools/png_image.hpp"
#include "tools/sprite_convert.hpp"
#include "tools/tool_error.hpp"
#include "tools/tools_main.hpp"

namespace tools {
namespace {

// Large enough for a desktop icon from an 8x8 sprite (256 pixels from x32).
constexpr int kMaxScale = 64;

// Returns a scale from 1 to kMaxScale or throws, so ToPng can multiply by it without checking
// again.
int ParseScale(const std::string& text) {
  // Text that gives no number becomes 0, which the range check below refuses, so "abc", "0" and
  // "65" all end in the same message.
  const int scale = machine::NumberFrom<int>(text).value_or(0);
  if (scale < 1 || scale > kMaxScale) {
    throw UsageError("sprite to-png: --scale takes a whole number from 1 to " +
                     std::to_string(kMaxScale) + ", not \"" + text + "\"");
  }
  return scale;
}

int ToSpr(const std::vector<std::string>& args) {
  // args[0] is the subcommand itself, so two paths make three words.
  if (args.size() != 3)
    throw UsageError("sprite to-spr: expected \"IN.png OUT.spr\"");
  // Decoding and conversion finish before the output is opened for writing, so a refused PNG
  // leaves an existing OUT.spr as it was.
  const Sprite sprite = SpriteFromPng(DecodePng(ReadFileBytes(args[1]), args[1]), args[1]);
  WriteFileBytes(args[2], EncodeSpr(sprite));
  return 0;
}

int ToPng(const std::vector<std::string>& args, std::ostream& err) {
  int scale = 1;
  std::vector<std::string> paths;
  // Options may stand before, between or after the paths; if --scale is repeated, the last one
  // wins.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--scale") {
      if (i + 1 >= args.size())
        throw UsageError("sprite to-png: --scale needs a number");
      // Steps past the number too, or the next turn would take it for a path.
      scale = ParseScale(args[++i]);
    } else if (args[i].starts_with("--")) {
      throw UsageError("sprite to-png: unknown option \"" + args[i] + "\"");
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.size() != 2)
    throw UsageError("sprite to-png: expected \"[--scale N] IN.spr OUT.png\"");
  const std::string& in = paths[0];
  std::vector<std::string> warnings;
  const Sprite sprite = DecodeSpr(ReadFileBytes(in), in, warnings);
  // Printed before the checks below, so the notes appear even when the sprite is then refused.
  for (const std::string& w : warnings) err << "dravick2-tools: warning: " << w << '\n';
  if (sprite.width == 0 || sprite.height == 0)
    throw ToolError(in + ": an empty sprite has no picture");
  // The limit is the one for PNG sides: a sprite 64 wide at scale 64 gives 4096 and passes, while
  // 65 wide gives 4160 and is refused.
  if (sprite.width * scale > kMaxPngSide || sprite.height * scale > kMaxPngSide) {
    throw ToolError(in + ": scaled by " + std::to_string(scale) + " it would be larger than " +
                    std::to_string(kMaxPngSide) + " pixels on a side");
  }
  WriteFileBytes(paths[1], SpriteToPng(sprite, scale));
  return 0;
}

}  // namespace

int SpriteCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  if (args.empty())
    throw UsageError("sprite: expected \"to-spr|to-png ...\"");
  if (args[0] == "to-spr")
    return ToSpr(args);
  if (args[0] == "to-png")
    return ToPng(args, err);
  throw UsageError("sprite: unknown subcommand \"" + args[0] + "\"");
}

}  // namespace tools
