// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <iosfwd>
#include <thread>

#include "host/common/frame_mailbox.hpp"
#include "host/common/presentation.hpp"

namespace host {

// F12's screenshots. Scaling and writing the PNG take some 20 ms, so each shot is written
// on a thread of its own while the window goes on showing frames and taking keys; one
// shot at a time. Each ends with one line on `diagnostics`: the file, or why there is none.
class ScreenshotWriter {
 public:
  ScreenshotWriter(const Presentation& presentation, std::filesystem::path folder,
                   std::ostream& diagnostics)
      : presentation_(presentation), folder_(std::move(folder)), diagnostics_(diagnostics) {}
  ~ScreenshotWriter() { Finish(); }
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  // Starts writing the shot of `frame`, once the one before it is written.
  void Take(const FrameCopy& frame);
  // Waits for the shot being written, if any.
  void Finish();

 private:
  Presentation presentation_;
  std::filesystem::path folder_;  // made when needed
  std::ostream& diagnostics_;
  std::thread writer_;
};

}  // namespace host
