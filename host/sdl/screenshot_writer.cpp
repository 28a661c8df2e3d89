// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/screenshot_writer.hpp"

#include <chrono>
#include <string>

#include "host/common/frame_rgb.hpp"
#include "host/sdl/screenshot.hpp"
#include "machine/diagnostic.hpp"

namespace host {

// Makes each screenshot on a thread of its own, never two at once, since Take joins the previous
// thread before it starts another. The thread uses this object's members, so the destructor joins
// it as well.
void ScreenshotWriter::Take(const FrameCopy& frame) {
  Finish();
  // The capture converts the frame and reads the clock on the calling thread, so the new thread
  // does not touch `frame` and the name carries the moment of the key press.
  writer_ = std::thread(
      [this, picture = FrameToRgb(frame.View()), when = std::chrono::system_clock::now()] {
        const RgbImage shot = ScreenshotOf(picture, presentation_);
        std::filesystem::path written;
        const std::string failure = SaveScreenshot(shot, folder_, when, written);
        if (failure.empty())
          machine::WriteDiagnostic(diagnostics_, "screenshot " + written.string());
        else
          machine::WriteDiagnostic(diagnostics_, "no screenshot: " + failure);
      });
}

void ScreenshotWriter::Finish() {
  if (writer_.joinable())
    writer_.join();
}

}  // namespace host
