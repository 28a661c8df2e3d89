// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/overlay_text.hpp"

namespace host {

void OverlayText::SetTimer(std::vector<std::string> lines) {
  const std::lock_guard lock(mutex_);
  if (lines == timer_)
    return;
  timer_ = std::move(lines);
  ++version_;
}

void OverlayText::Notice(std::string line, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  notice_ = std::move(line);
  notice_until_ = now + kNoticeTime;
  ++version_;
}

OverlayText::Shown OverlayText::At(Clock::time_point now) const {
  const std::lock_guard lock(mutex_);
  Shown shown;
  const bool notice = !notice_.empty() && now < notice_until_;
  if (notice)
    shown.lines.push_back(notice_);
  shown.lines.insert(shown.lines.end(), timer_.begin(), timer_.end());
  // The notice's end changes what shows without a call: count it as a change of its own.
  shown.version = version_ * 2 + (notice ? 1 : 0);
  return shown;
}

}  // namespace host
