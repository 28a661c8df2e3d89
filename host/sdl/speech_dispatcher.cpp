// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/speech_dispatcher.hpp"

#include <ostream>

#ifdef D2_HAVE_LIBSPEECHD
#include <dlfcn.h>
#include <libspeechd.h>
#endif

#include "machine/diagnostic.hpp"

namespace host {

#ifdef D2_HAVE_LIBSPEECHD
// The four calls the game makes of libspeechd, found at run time.
struct SpeechDispatcher::Library {
  // Members fill in the order Open runs, so the destructor can tell from the null ones how far it
  // got.
  void* handle = nullptr;
  decltype(&spd_open) open = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_close) close = nullptr;
  SPDConnection* connection = nullptr;

  // Empty when speaking works, else why not.
  std::string Open() {
    handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
      return "no speech: libspeechd is not installed (Debian's libspeechd2)";
    // dlsym gives an untyped pointer; the cast takes the type libspeechd.h declares, so a
    // mismatched call fails to compile.
    open = reinterpret_cast<decltype(open)>(dlsym(handle, "spd_open"));
    say = reinterpret_cast<decltype(say)>(dlsym(handle, "spd_say"));
    cancel = reinterpret_cast<decltype(cancel)>(dlsym(handle, "spd_cancel"));
    close = reinterpret_cast<decltype(close)>(dlsym(handle, "spd_close"));
    if (!open || !say || !cancel || !close)
      return "no speech: this libspeechd lacks spd_open, spd_say, spd_cancel or spd_close";
    connection = open("dravick2", "main", nullptr, SPD_MODE_SINGLE);
    if (connection == nullptr)
      return "no speech: speech-dispatcher does not answer (Debian's speech-dispatcher)";
    return {};
  }
  // Needs an Open that returned an empty string: cancel, say and connection are used unchecked.
  void Say(const std::string& text, bool cancel_first) {
    if (cancel_first)
      cancel(connection);
    say(connection, SPD_MESSAGE, text.c_str());
  }
  // The connection closes before dlclose, because close points into the library being unloaded.
  ~Library() {
    if (connection != nullptr)
      close(connection);
    if (handle != nullptr)
      dlclose(handle);
  }
};
#else
struct SpeechDispatcher::Library {
  std::string Open() { return "no speech: this build has no speech-dispatcher (libspeechd-dev)"; }
  void Say(const std::string&, bool) {}
};
#endif

// thread_ is the last member declared, so the mutex, queue and flags exist before Run first
// touches them.
SpeechDispatcher::SpeechDispatcher(std::ostream& err) : err_(err), thread_([this] { Run(); }) {}

// Utterances still queued are dropped, but one being handed over is finished first, as join waits
// for Run.
SpeechDispatcher::~SpeechDispatcher() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SpeechDispatcher::Say(const Utterance& utterance) {
  {
    const std::lock_guard lock(mutex_);
    if (utterance.interrupts) {
      // A new screen: what the last one still had to say is not worth hearing now.
      queue_.clear();
      cancel_ = true;
    }
    queue_.push_back(utterance.text);
  }
  wake_.notify_one();
}

// The one place that touches Library, so libspeechd is loaded, used and closed on this thread
// alone.
void SpeechDispatcher::Run() {
  Library library;
  bool opened = false, working = false;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_)
      return;
    const std::string text = std::move(queue_.front());
    queue_.pop_front();
    // Taken and cleared with the text, so only the first utterance after an interruption cancels:
    // with B interrupting and C following, B cancels and C queues behind it.
    const bool cancel_first = cancel_;
    cancel_ = false;
    // Opening and speaking may block; without the mutex held, the game's Say can still queue
    // meanwhile.
    lock.unlock();
    if (!opened) {
      // Set before the attempt, so a failed Open is neither retried nor reported again.
      opened = true;
      const std::string failure = library.Open();
      working = failure.empty();
      if (!working)
        machine::WriteDiagnostic(err_, failure + "; the game plays on without it");
    }
    if (working)
      library.Say(text, cancel_first);
    lock.lock();
  }
}

}  // namespace host
