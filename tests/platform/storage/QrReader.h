#pragma once
// Reads QR symbols back out of a picture (zbar), for the tests of the symbols the game draws.

#include <string>
#include <vector>

#include "platform/storage/Image.h"

namespace engine::testing {

/// The texts of every QR symbol found in `picture`.
std::vector<std::string> ReadQrCodes(const Image& picture);

}  // namespace engine::testing
