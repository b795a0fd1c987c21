/*
 * AddAccessor grows the binary buffer and the JSON that describes it together, and tests add
 * nodes, meshes and the rest to the public `json` themselves. AsGltf and AsGlb then finish a copy
 * of that JSON with the buffer entry, so both can be called on one object, in either order.
 * Nothing is validated, which lets a test describe a broken file.
 */
#pragma once
// Builds small glTF files in tests: accessors over one binary buffer, written as .gltf
// (buffer as a base64 data URI) or as .glb.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::testing {

class GltfTestFile {
 public:
  nlohmann::json json = {{"asset", {{"version", "2.0"}}}};

  /// Appends `values` as a new buffer view and accessor; returns the accessor index.
  template <typename T>
  int AddAccessor(const std::vector<T>& values, int componentType, const char* type, std::size_t count) {
    while (bin_.size() % 4 != 0) bin_.push_back(0);
    // Taken after padding to a multiple of 4: three 16-bit indices fill 6 bytes, so the next view
    // starts at byte 8.
    const std::size_t offset = bin_.size();
    bin_.resize(offset + values.size() * sizeof(T));
    std::memcpy(bin_.data() + offset, values.data(), values.size() * sizeof(T));
    // The length counts raw values, while `count` counts elements: three VEC3 positions arrive as
    // 9 floats, giving 36 bytes and a count of 3.
    json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
    json["accessors"].push_back({{"bufferView", json["bufferViews"].size() - 1},
                                 {"componentType", componentType},
                                 {"count", count},
                                 {"type", type}});
    return int(json["accessors"].size()) - 1;
  }

  std::string AsGltf() const {
    nlohmann::json file = json;
    file["buffers"] = {{{"byteLength", bin_.size()}, {"uri", "data:application/octet-stream;base64," + Base64(bin_)}}};
    return file.dump();
  }

  std::string AsGlb() const {
    nlohmann::json file = json;
    std::string bin(bin_.begin(), bin_.end());
    while (bin.size() % 4 != 0) bin += '\0';
    // States the length without padding, while the chunk below includes up to 3 zero bytes. An
    // empty buffer gets neither this entry nor a chunk.
    if (!bin.empty()) file["buffers"] = {{{"byteLength", bin_.size()}}};
    std::string text = file.dump();
    while (text.size() % 4 != 0) text += ' ';
    std::string glb;
    AppendWord(glb, 0x46546C67);  // "glTF"
    AppendWord(glb, 2);
    // The total includes the 12-byte file header and 8 bytes of header per chunk, so it must be
    // computed after both texts are padded.
    AppendWord(glb, std::uint32_t(12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size())));
    AppendWord(glb, std::uint32_t(text.size()));
    AppendWord(glb, 0x4E4F534A);  // "JSON"
    glb += text;
    if (!bin.empty()) {
      AppendWord(glb, std::uint32_t(bin.size()));
      AppendWord(glb, 0x004E4942);  // "BIN"
      glb += bin;
    }
    return glb;
  }

 private:
  // Writes the lowest byte first whatever the machine's byte order, as GLB requires.
  static void AppendWord(std::string& out, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) out += char((word >> (8 * i)) & 0xFF);
  }

  static std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes become four digits; missing bytes count as zero and their digits become '='. The
    // single byte 0x4D gives 19, 16 and two pads: "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
      const std::uint32_t chunk = std::uint32_t(bytes[i]) << 16 |
                                  (i + 1 < bytes.size() ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                                  (i + 2 < bytes.size() ? std::uint32_t(bytes[i + 2]) : 0);
      out += kDigits[(chunk >> 18) & 63];
      out += kDigits[(chunk >> 12) & 63];
      out += i + 1 < bytes.size() ? kDigits[(chunk >> 6) & 63] : '=';
      out += i + 2 < bytes.size() ? kDigits[chunk & 63] : '=';
    }
    return out;
  }

  std::vector<std::uint8_t> bin_;
};

}  // namespace engine::testing
