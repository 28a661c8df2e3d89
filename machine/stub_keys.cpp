// Placeholder until the real service lands; delete this file with it.
#include <algorithm>

#include "machine/machine.hpp"

namespace machine {

std::optional<KeyId> KeyFromName(std::string_view) { return std::nullopt; }
std::string_view KeyName(KeyId) { return {}; }
std::uint8_t UsCharacter(KeyId, bool) { return 0; }

}  // namespace machine
