// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "host/common/forwarding_host.hpp"
#include "host/common/utterances.hpp"

namespace host {

// Hears the game's text and its frames on their way to the real host and gives the
// speaker each screen's text as the player gets to see it. Everything passes on as it
// came, so nothing the game or the real host does depends on it.
class SpeechHost : public ForwardingHost {
 public:
  SpeechHost(machine::Host& inner, Speaker& speaker) : ForwardingHost(inner), speaker_(speaker) {}

  void FrameTaken(const machine::FrameView& frame) override;
  void TextWritten(const machine::TextEvent& event) override;

 private:
  Speaker& speaker_;
  UtteranceBuilder builder_;
  std::vector<Utterance> said_;
};

// Whether a frame shows anything: any DAC level above 0 (the text screen always does).
bool FrameIsLit(const machine::FrameView& frame);

}  // namespace host
