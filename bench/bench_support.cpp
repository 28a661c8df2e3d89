// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_support.hpp"

#include "machine/number_text.hpp"
#include "rig/headless_run.hpp"

#include <time.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace bench {

namespace {

// A stream that drops what it is given.
class NullBuffer : public std::streambuf {
 protected:
  // No put area is set, so each character written arrives here; returning it, rather than eof,
  // tells the stream that the write succeeded.
  int overflow(int c) override { return c; }
};

std::ostream& NullStream() {
  // Static, and built before the stream that points to it, so the address RunConfig stores stays
  // valid after it returns.
  static NullBuffer buffer;
  static std::ostream stream(&buffer);
  return stream;
}

}  // namespace

std::filesystem::path DefaultData() {
  return std::filesystem::path(D2_BINARY_DIR) / "data";
}
std::filesystem::path DefaultReplay() {
  return std::filesystem::path(D2_SOURCE_DIR) / "bench/all_levels.replay";
}
std::filesystem::path DefaultExpect() {
  return std::filesystem::path(D2_SOURCE_DIR) / "bench/all_levels.expect";
}

int RunMain(std::string_view name, int argc, char** argv,
            const std::function<int(const Arguments&)>& main_body) {
  try {
    // Arguments is built inside the try, so a malformed command line also ends with status 2.
    return main_body(Arguments(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << name << ": " << e.what() << '\n';
    return 2;
  }
}

void PrintFigure(std::string_view name, double value, std::string_view unit) {
  // A local stream keeps the fixed format and precision from sticking to std::cout.
  std::ostringstream line;
  line.setf(std::ios::fixed);
  // Whole values print without decimals: 24 gives "24", 1.5 gives "1.500". The value must fit a
  // long long for the cast.
  line.precision(value == static_cast<double>(static_cast<long long>(value)) ? 0 : 3);
  line << name << ' ' << value << ' ' << unit << '\n';
  std::cout << line.str() << std::flush;
}

Arguments::Arguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with("--"))
      throw std::runtime_error("unexpected argument " + std::string(arg));
    // Only a leading "--" marks a new key, so "--notes -5" stores "-5", while "--notes --data x"
    // leaves --notes empty. A repeated key keeps its last value.
    if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
      values_[std::string(arg)] = argv[++i];
    } else {
      values_[std::string(arg)] = "";
    }
  }
}

std::string Arguments::Get(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  // The fallback is for an absent key only; a bare flag gives an empty string.
  return it == values_.end() ? std::string(fallback) : it->second;
}

double Arguments::Number(std::string_view key, double fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end())
    return fallback;
  const std::string& text = it->second;
  // Text that does not parse throws, which RunMain turns into status 2, instead of quietly using
  // the fallback.
  const auto value = machine::NumberFrom<double>(text);
  if (!value)
    throw std::runtime_error(std::string(key) + " wants a number, not '" + text + "'");
  return *value;
}

bool Arguments::Has(std::string_view key) const {
  return values_.contains(key);
}

host::Replay ReadReplay(const std::filesystem::path& file) {
  return host::ReadReplayFile(file, file.string());
}

machine::MachineConfig RunConfig(const std::filesystem::path& data, std::uint32_t seed,
                                 std::optional<std::uint64_t> frames) {
  machine::MachineConfig config = rig::HeadlessConfig(data, seed, frames);
  config.console = &NullStream();
  config.diagnostics = &std::cerr;
  return config;
}

std::chrono::nanoseconds ThreadCpuTime() {
  // Only the difference between two calls on the same thread is a measure; time spent asleep or
  // waiting does not count.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace bench
