#pragma once
// A packaged text resource (.xml, .txt, .json, .bytes, .csv): its raw bytes and its text.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TextAsset {
  std::string name;  // file name without folder and extension
  std::string text;  // the bytes as UTF-8, without a leading byte-order mark
  std::vector<std::uint8_t> bytes;
};

}  // namespace engine
