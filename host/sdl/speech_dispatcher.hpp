// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>

#include "host/common/utterances.hpp"

namespace host {

// Speaks through speech-dispatcher, the desktop's speech service, on a thread of its own,
// so the game's thread never waits for it. libspeechd is opened when the first utterance
// comes (dlopen: the game needs neither it nor the service to run); without either, one
// line on `err` says so and every utterance is dropped.
class SpeechDispatcher : public Speaker {
 public:
  explicit SpeechDispatcher(std::ostream& err);
  ~SpeechDispatcher() override;
  SpeechDispatcher(const SpeechDispatcher&) = delete;
  SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

  void Say(const Utterance& utterance) override;

 private:
  struct Library;
  void Run();

  std::ostream& err_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> queue_;  // under mutex_
  bool cancel_ = false;            // under mutex_: stop what is being said first
  bool stopping_ = false;          // under mutex_
  std::thread thread_;
};

}  // namespace host
