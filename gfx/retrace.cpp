#include "gfx/retrace.hpp"

#include "machine/machine.hpp"

namespace gfx {

namespace {
constexpr std::uint16_t kInputStatusPort = 0x3DA;
constexpr std::uint8_t kRetraceBit = 0x08;
}  // namespace

void WaitRetraceStart(machine::Machine& m) {
  while ((m.In(kInputStatusPort) & kRetraceBit) == 0) {
  }
}

void WaitRetraceEnd(machine::Machine& m) {
  while ((m.In(kInputStatusPort) & kRetraceBit) != 0) {
  }
}

void WaitRetrace(machine::Machine& m) {
  WaitRetraceStart(m);
  WaitRetraceEnd(m);
}

}  // namespace gfx
