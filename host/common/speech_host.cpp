// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/speech_host.hpp"

#include <algorithm>

namespace host {

bool FrameIsLit(const machine::FrameView& frame) {
  // A text screen, or a frame with no DAC, counts as lit, so the builder does not hold its text
  // back.
  if (!frame.graphics || frame.dac == nullptr)
    return true;
  return std::any_of(frame.dac->begin(), frame.dac->end(),
                     [](const machine::Rgb6& c) { return c.r != 0 || c.g != 0 || c.b != 0; });
}

void SpeechHost::FrameTaken(const machine::FrameView& frame) {
  // Retrace appends to the list it is given, so utterances left over from the last frame would be
  // spoken again.
  said_.clear();
  builder_.Retrace(FrameIsLit(frame), said_);
  for (const Utterance& utterance : said_) speaker_.Say(utterance);
  inner().FrameTaken(frame);
}

void SpeechHost::TextWritten(const machine::TextEvent& event) {
  builder_.Take(event);
  inner().TextWritten(event);
}

}  // namespace host
