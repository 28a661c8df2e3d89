// SPDX-License-Identifier: GPL-3.0-or-later
// bench_startup: starts the real program again and again and times it from exec to its
// first picture. Headless that is the first frame the machine takes, which the program
// writes as a shot (--shot 1:FILE), and the run's end after it (--frames 1); in a window
// it is the first drawing in the program's window, as the X server reports it.
//
//   bench_startup [--program build/release/dravick2] [--data DIR] [--window] [--repeat 20]
//
// Without --window the program runs --headless; with it, it opens its window on $DISPLAY.
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "bench/window_watch.hpp"
#include "rig/temp_folder.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Times {
  double first_frame_ms = 0, exit_ms = 0;
};

// Waits until `name` in the watched folder is closed after writing, or `limit` passes.
bool WaitForClosed(int inotify, const std::string& name, Clock::time_point limit) {
  alignas(inotify_event) std::array<char, 4096> buffer{};
  while (Clock::now() < limit) {
    const ssize_t got = read(inotify, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EAGAIN || errno == EINTR) {
        usleep(100);
        continue;
      }
      return false;
    }
    for (ssize_t at = 0; at < got;) {
      inotify_event event;
      std::memcpy(&event, buffer.data() + at, sizeof event);
      const char* event_name = buffer.data() + at + sizeof(inotify_event);
      if (event.len > 0 && name == event_name && (event.mask & IN_CLOSE_WRITE) != 0)
        return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
    }
  }
  return false;
}

pid_t Start(const std::string& program, std::vector<std::string> all) {
  all.insert(all.begin(), program);
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (child < 0)
    throw std::runtime_error("cannot start " + program);
  return child;
}

// Headless: to the first frame the machine takes, written as a shot, and to the end.
Times StartHeadless(const std::string& program, std::vector<std::string> args,
                    const std::filesystem::path& folder) {
  const std::string shot_name = "first-frame.png";
  std::filesystem::remove(folder / shot_name);
  const int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify < 0 || inotify_add_watch(inotify, folder.c_str(), IN_CLOSE_WRITE) < 0)
    throw std::runtime_error("cannot watch " + folder.string());
  for (const char* a : {"--frames", "1", "--shot"}) args.emplace_back(a);
  args.push_back("1:" + (folder / shot_name).string());

  const Clock::time_point start = Clock::now();
  const pid_t child = Start(program, args);
  Times times;
  const bool shot = WaitForClosed(inotify, shot_name, start + std::chrono::seconds(10));
  times.first_frame_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!shot)
    kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  times.exit_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  close(inotify);
  if (!shot || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(program + " did not write its first frame and end with status 0");
  return times;
}

// In a window: to the first picture drawn in the program's window, as the X server
// sees it. The run is long enough for the window to open, then stopped.
Times StartWindowed(const std::string& program, std::vector<std::string> args) {
  bench::WindowWatch watch;
  for (const char* a : {"--frames", "700"}) args.emplace_back(a);
  const Clock::time_point start = Clock::now();
  const pid_t child = Start(program, args);
  const auto drawn = watch.FirstDrawing(start + std::chrono::seconds(10));
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  if (!drawn)
    throw std::runtime_error(program + " drew nothing in a window within 10 s");
  Times times;
  times.first_frame_ms = std::chrono::duration<double, std::milli>(*drawn - start).count();
  return times;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Main(const bench::Arguments& args) {
  const std::string program =
      args.Get("--program", (std::filesystem::path(D2_BINARY_DIR) / "dravick2").string());
  const std::string data = args.Get("--data", bench::DefaultData().string());
  const bool window = args.Has("--window");
  const int repeat = std::max(1, static_cast<int>(args.Number("--repeat", 20)));
  std::vector<std::string> program_args = {"--data", data};
  if (!window)
    program_args.push_back("--headless");

  const rig::TempFolder work("d2-bench-startup");
  const std::filesystem::path& folder = work.path();
  std::vector<double> first, end;
  auto once = [&] {
    return window ? StartWindowed(program, program_args)
                  : StartHeadless(program, program_args, folder);
  };
  once();  // the files are in the page cache from here on
  for (int i = 0; i < repeat; ++i) {
    const Times t = once();
    first.push_back(t.first_frame_ms);
    end.push_back(t.exit_ms);
  }

  const std::string mode = window ? "window" : "headless";
  bench::PrintFigure("startup_first_frame_" + mode + "_median", Median(first), "ms");
  bench::PrintFigure("startup_first_frame_" + mode + "_max",
                     *std::max_element(first.begin(), first.end()), "ms");
  if (!window)
    bench::PrintFigure("startup_to_exit_" + mode + "_median", Median(end), "ms");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunMain("bench_startup", argc, argv, Main);
}
