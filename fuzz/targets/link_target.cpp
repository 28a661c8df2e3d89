// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "fuzz/targets/fuzz_targets.hpp"
#include "fuzz/targets/game_parts.hpp"
#include "host/common/level_link_zlib.hpp"

namespace fuzz_targets {

namespace {

// What a link carries, written again, reads back the same.
void HoldToItself(const host::LinkContent& content) {
  std::string error;
  const std::string again = host::EncodeLink(content, error);
  if (again.empty())
    Disagree("a link's content cannot be written as a link again: " + error);
  const host::LinkRead read = host::DecodeLink(again);
  if (!read.ok() || read.content.levels != content.levels ||
      read.content.recording != content.recording)
    Disagree("a link written again reads back otherwise");
}

}  // namespace

Outcome RunLinkInput(const Workspace&, Input input) {
  if (input.empty())
    return {};
  const Input rest = input.subspan(1);
  host::LinkRead read;
  switch (input[0] % 3) {
    case 0:  // the link's text, as a page or the command line gets it
      read = host::DecodeLink(
          std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
      break;
    case 1:  // a zlib stream past the checksum, to reach the inflater and the payload
      read = host::DecodeLink(host::SealLink(rest));
      break;
    default:  // an inflated payload
      read = host::DecodeLinkPayload(rest);
      break;
  }
  Outcome outcome;
  if (!read.ok()) {
    if (read.error.empty())
      Disagree("a link refused without a reason");
    outcome.status = 2;
    outcome.ended = true;
    outcome.diagnostics = read.error;
    return outcome;
  }
  HoldToItself(read.content);
  return outcome;
}

}  // namespace fuzz_targets
