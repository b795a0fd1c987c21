// The design-code reader: any text is read without a crash, and a design it accepts is
// written again as a code that reads back as the same design.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/designcode/DesignCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace game::designcode;
  const CodeReading reading = ReadDesignCode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!reading.design) return 0;
  const CodeReading again = ReadDesignCode(WriteDesignCode(*reading.design));
  if (!again.design || !(*again.design == *reading.design)) std::abort();
  return 0;
}
