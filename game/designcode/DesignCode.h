#pragma once
// The design code: a whole design as a short text a player can paste into a message.
// The text is URL-safe base64 (no padding) of: "AD", a format version byte, the
// zlib-compressed payload and a CRC-32 of everything before it. The payload names catalog
// items by id, never by list position, so codes outlive catalog growth; numbers are kept
// as exact 32-bit floats, so a design read back is the design written.
// This file knows nothing of the scene or the catalogs: DesignCodeBridge.h connects it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace game::designcode {

/// The format version this game writes and reads.
constexpr std::uint8_t kVersion = 1;

/// One surface: a catalog pattern with its tile step, a fabric and one to three colours.
/// A rhinestone's surface is one accessory colour only (pattern, tile and fabric unused).
struct SurfaceCode {
  int pattern = 0;
  int tile = 1;
  int fabric = 0;
  std::vector<int> colors;
  bool operator==(const SurfaceCode&) const = default;
};

struct PartCode {
  int id = 0;
  SurfaceCode surface;
  bool operator==(const PartCode&) const = default;
};

/// The five dress part types, in the order a code numbers them.
constexpr const char* kPartTypes[] = {"DressTops", "DressBottoms", "DressBelts", "DressLeftSleeves",
                                      "DressRightSleeves"};

struct AccessoryCode {
  bool rhinestone = false;
  int id = 0;
  /// Index into kPartTypes of the part it sits on.
  int part = 0;
  engine::Vector3 position{0, 0, 0};
  /// Kept as the quaternion itself: Euler angles read back from one are not exact.
  engine::Quaternion rotation = engine::kIdentity;
  /// The "Model" child's in-plane turn, a rotation about its local z only: kept as the
  /// quaternion (its z and w) for the same reason.
  engine::Quaternion spin = engine::kIdentity;
  float scale = 0;
  SurfaceCode surface;
  bool operator==(const AccessoryCode&) const = default;
};

struct DesignCodeData {
  float rotation = 0;
  PartCode top;
  PartCode bottom;
  PartCode belt;
  std::optional<PartCode> leftSleeve;
  std::optional<PartCode> rightSleeve;
  std::vector<AccessoryCode> accessories;
  bool operator==(const DesignCodeData&) const = default;
};

enum class CodeProblem {
  kNone,
  /// Not a design code at all (other text, another program's code).
  kNotACode,
  /// A design code that was cut short or changed on the way.
  kDamaged,
  /// A code from a newer game, with fields this one does not know.
  kNewerVersion,
};

struct CodeReading {
  std::optional<DesignCodeData> design;
  CodeProblem problem = CodeProblem::kNone;
};

/// The code of `design`; its accessories must number at most Dress::kMaxAccessories.
std::string WriteDesignCode(const DesignCodeData& design);
/// Reads a code; white space anywhere in it (line breaks of a message) is ignored.
/// Never throws: every fault of the text is a problem of the reading.
CodeReading ReadDesignCode(std::string_view text);

}  // namespace game::designcode
