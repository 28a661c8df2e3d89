#include <ostream>

#include "tools/byte_file.hpp"
#include "tools/png_image.hpp"
#include "tools/sprite_convert.hpp"
#include "tools/tool_error.hpp"
#include "tools/tools_main.hpp"

namespace tools {

int SpriteCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  if (args.size() != 3)
    throw UsageError("sprite: expected \"to-spr|to-png IN OUT\"");
  const std::string& in = args[1];
  const std::string& out_path = args[2];
  if (args[0] == "to-spr") {
    const Sprite sprite = SpriteFromPng(DecodePng(ReadFileBytes(in), in), in);
    WriteFileBytes(out_path, EncodeSpr(sprite));
    return 0;
  }
  if (args[0] == "to-png") {
    std::vector<std::string> warnings;
    const Sprite sprite = DecodeSpr(ReadFileBytes(in), in, warnings);
    for (const std::string& w : warnings) err << "dravick2-tools: warning: " << w << '\n';
    if (sprite.width == 0 || sprite.height == 0) {
      throw ToolError(in + ": an empty sprite has no picture");
    }
    WriteFileBytes(out_path, SpriteToPng(sprite));
    return 0;
  }
  throw UsageError("sprite: unknown subcommand \"" + args[0] + "\"");
}

}  // namespace tools
