// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: an auto-reset event in place of the eventfd; there is no X connection.
#include <windows.h>

#include "host/sdl/thread_wake.hpp"

namespace host {

ThreadWake::ThreadWake() : event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

ThreadWake::~ThreadWake() {
  if (event_ != nullptr)
    CloseHandle(event_);
}

void ThreadWake::Signal() {
  if (event_ != nullptr)
    SetEvent(event_);
}

void ThreadWake::Wait(int /*other_fd*/, int timeout_ms) {
  const DWORD timeout = timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms);
  if (event_ == nullptr) {
    Sleep(timeout < 2 ? timeout : 2);
    return;
  }
  WaitForSingleObject(event_, timeout);
}

}  // namespace host
