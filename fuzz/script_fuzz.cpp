// The harness script parser, line by line as LoadScript reads a file.

#include <exception>
#include <sstream>

#include "app/harness/ScriptCommand.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream lines(fuzz::Text(data, size));
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    try {
      app::ParseCommand(line, number);
    } catch (const std::exception&) {
      // a bad line is reported with its number
    }
  }
  return 0;
}
