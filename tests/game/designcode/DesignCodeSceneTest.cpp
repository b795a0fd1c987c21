// Design codes on the real scene and catalogs: a random design put on the model, written
// as a code and read back, comes back the same; codes the catalogs cannot resolve change
// nothing.

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "game/designcode/DesignCode.h"
#include "game/designcode/DesignCodeBridge.h"
#include "game/designcode/DesignCodeQr.h"
#include "game/gallery/ModelMenager.h"
#include "game/model/Accessories.h"
#include "game/model/Belt.h"
#include "game/model/DressBottom.h"
#include "game/model/DressMaterial.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Rhinestone.h"
#include "game/model/Ribbon.h"
#include "game/model/Sleeve.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "tests/game/data/SaveSceneFixture.h"
#include "tests/platform/storage/QrReader.h"

namespace game::designcode {
namespace {

using GV = GlobalVariables;
using nlohmann::json;

// The same numbers on every compiler (std distributions differ between libraries).
class SplitMix {
 public:
  // Equal seeds give equal sequences, so a failing round can be repeated.
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    // The state only ever grows by a fixed step, wrapping at 64 bits; the shifts and
    // multiplications work on a copy and scramble the result, not the state.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1. `n` must not be zero, as it is the divisor.
  int Below(std::size_t n) { return int(Next() % n); }
  // Keeps the top 24 bits, which a float holds exactly, and scales them by 2^24. For Between(0,
  // 360) a draw of 8388608 gives 360 * 8388608 / 16777216 = 180.
  float Between(float low, float high) { return low + (high - low) * float(Next() >> 40) / float(1 << 24); }
  template <class T>
  const T& Pick(const std::vector<std::shared_ptr<T>>& list) {
    // The list must not be empty, because its size goes to Below.
    return *list[std::size_t(Below(list.size()))];
  }

 private:
  std::uint64_t state_;
};

// Draws a surface the catalogs can resolve: the tile is 1 to 6 and there are exactly as many
// colours as the pattern asks for. Values inside braces are evaluated from left to right, so the
// draws keep their order.
SurfaceCode RandomSurface(SplitMix& random) {
  const Pattern& pattern = random.Pick(GV::listOfPatterns);
  SurfaceCode surface{pattern.id, 1 + random.Below(6), random.Pick(GV::listOfDetailMaps).id, {}};
  for (int i = 0; i < pattern.numOfColors; ++i) surface.colors.push_back(random.Pick(GV::listOfColors).id);
  return surface;
}

// An empty list means the top takes no sleeve on that side; nothing is drawn from the generator
// then.
std::optional<PartCode> RandomSleeve(SplitMix& random, const std::vector<std::shared_ptr<Sleeve>>& accepted) {
  if (accepted.empty()) return std::nullopt;
  return PartCode{random.Pick(accepted).id, RandomSurface(random)};
}

// Needs the design's sleeves to be settled already, since they decide which parts the decoration
// may sit on.
AccessoryCode RandomAccessory(SplitMix& random, const DesignCodeData& design) {
  AccessoryCode accessory;
  accessory.rhinestone = random.Below(2) == 1;
  accessory.id = accessory.rhinestone ? random.Pick(GV::listOfRhinestones).id : random.Pick(GV::listOfRibbons).id;
  // Numbers 0 to 2 stand for the parts each design has; 3 is the left sleeve and 4 the right one,
  // offered only when present. A decoration on a missing sleeve would make the design
  // unresolvable.
  std::vector<int> parts = {0, 1, 2};
  if (design.leftSleeve) parts.push_back(3);
  if (design.rightSleeve) parts.push_back(4);
  accessory.part = parts[std::size_t(random.Below(parts.size()))];
  accessory.position = {random.Between(-0.3f, 0.3f), random.Between(0.5f, 1.6f), random.Between(-0.2f, 0.2f)};
  accessory.rotation = engine::Euler(random.Between(0, 90), random.Between(0, 360), random.Between(0, 45));
  accessory.spin = engine::Euler(0, 0, random.Between(0, 360));
  accessory.scale = random.Between(1, 6);
  // A rhinestone varies only in its one colour, taken from the accessories' own list; pattern,
  // tile and fabric stay at 0, 1 and 0.
  accessory.surface = accessory.rhinestone ? SurfaceCode{0, 1, 0, {random.Pick(GV::listOfColorsForAccessories).id}}
                                           : RandomSurface(random);
  return accessory;
}

// The order matters: the top comes before the sleeves, which are picked from the lists it accepts,
// and the sleeves before the decorations.
DesignCodeData RandomDesign(SplitMix& random, std::size_t accessories) {
  DesignCodeData design;
  design.rotation = random.Between(0, 360);
  const DressTop& top = random.Pick(GV::listOfDressTops);
  design.top = {top.id, RandomSurface(random)};
  design.bottom = {random.Pick(GV::listOfDressBottoms).id, RandomSurface(random)};
  design.belt = {random.Pick(GV::listOfDressBelts).id, RandomSurface(random)};
  design.leftSleeve = RandomSleeve(random, top.listLeftSleeves);
  design.rightSleeve = RandomSleeve(random, top.listRightSleeves);
  for (std::size_t i = 0; i < accessories; ++i) design.accessories.push_back(RandomAccessory(random, design));
  return design;
}

// A code makes new scene objects: their instance names and record counters are their own.
json WithoutIdentities(json dress) {
  // The dump is taken by value, so the caller's copy keeps its fields.
  for (json& accessory : dress["lisOfAccessories"]) {
    accessory.erase("object");
    accessory.erase("instantiateId");
  }
  return dress;
}

class DesignCodeSceneTest : public testing::SaveSceneFixture {
 protected:
  void SetUp() override { LoadMainScene(); }

  // Applies the design, lets one frame pass and returns a dump that can be compared between two
  // applications of the same design.
  json PutOnAndDump(const DesignCodeData& design) {
    std::string problem;
    EXPECT_TRUE(ApplyDesign(design, &problem)) << problem;
    Frames(1);
    return WithoutIdentities(DressDump());
  }
};

// Each round goes from design to model, to code, and back to the model, with zero to five
// decorations.
TEST_F(DesignCodeSceneTest, RandomDesignsComeBackThroughTheirCode) {
  SplitMix random(20261226);
  for (int round = 0; round < 200; ++round) {
    const DesignCodeData design = RandomDesign(random, std::size_t(random.Below(6)));
    const json put = PutOnAndDump(design);
    // The code is written from what the model holds, not from `design`, so reading the design off
    // the scene is tested too.
    const std::string code = WriteDesignCode(CaptureDesign(false));
    const CodeReading reading = ReadDesignCode(code);
    ASSERT_TRUE(reading.design) << "round " << round;
    // Must run before the design is applied again, while the model still shows the state the code
    // was made from.
    EXPECT_EQ(*reading.design, CaptureDesign(false)) << "round " << round;
    ASSERT_EQ(PutOnAndDump(*reading.design), put) << "round " << round << ": " << code;
  }
}

// The start design is captured first, before the random one replaces it. Only its length is
// limited; the decorated one is just printed.
TEST_F(DesignCodeSceneTest, CodeLengths) {
  const std::string start = WriteDesignCode(CaptureDesign(false));
  SplitMix random(7);
  PutOnAndDump(RandomDesign(random, 20));
  const std::string decorated = WriteDesignCode(CaptureDesign(false));
  std::cout << "design code length: start design " << start.size() << ", 20 decorations " << decorated.size()
            << " characters\n";
  EXPECT_LE(start.size(), 120u) << start;
}

TEST_F(DesignCodeSceneTest, TheShareSymbolReadsBackAsTheCode) {
  struct Case {
    std::size_t decorations;
    int width, height;
    bool fits;  // a long code on a small picture would need more than two fifths of it
  };
  const Case cases[] = {{0, 540, 960, true},    {0, 1080, 1080, true},  {5, 1080, 1920, true},
                        {20, 1080, 1080, true}, {20, 1080, 1920, true}, {20, 540, 960, false}};
  SplitMix random(11);
  for (const Case& c : cases) {
    PutOnAndDump(RandomDesign(random, c.decorations));
    engine::Image picture(c.width, c.height);
    // An even light grey, so that any symbol found later was put there by the stamp.
    for (std::uint8_t& byte : picture.pixels) byte = 200;
    // Draws into the picture itself and reports a side of 0 when the code does not fit.
    const QrStamp stamp = StampDesignCode(picture);
    const std::string what = std::to_string(c.decorations) + " decorations on " + std::to_string(c.width);
    EXPECT_EQ(stamp.side > 0, c.fits) << what;
    // Two fifths in whole numbers: on a 540 by 960 picture side * 5 may be at most 1080, so the
    // side is at most 216 pixels.
    EXPECT_LE(stamp.side * 5, std::min(c.width, c.height) * 2) << what;
    const std::vector<std::string> expected =
        c.fits ? std::vector<std::string>{WriteDesignCode(CaptureDesign(false))} : std::vector<std::string>{};
    // Comparing the whole list also rules out a second symbol, and any symbol at all when the code
    // does not fit.
    EXPECT_EQ(engine::testing::ReadQrCodes(picture), expected) << what;
  }
}

// Each case is a well-formed code that reads back without a fault, so the refusal has to come from
// ApplyDesign looking things up in the catalogs.
TEST_F(DesignCodeSceneTest, CodesTheCatalogsCannotResolveChangeNothing) {
  SplitMix random(3);
  PutOnAndDump(RandomDesign(random, 3));
  // Kept with object names and counters, unlike in the round trip: a refused design must not even
  // recreate the decorations already there.
  const json before = DressDump();
  const DesignCodeData good = CaptureDesign(false);
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture; they work on the copy they are
    // given.
    void (*spoil)(DesignCodeData&);
  };
  const Case cases[] = {
      {"unknown top", [](DesignCodeData& d) { d.top.id = 99999; }},
      {"unknown colour", [](DesignCodeData& d) { d.bottom.surface.colors[0] = -7; }},
      {"tile 7", [](DesignCodeData& d) { d.belt.surface.tile = 7; }},
      {"unknown fabric", [](DesignCodeData& d) { d.top.surface.fabric = 4242; }},
      {"too few colours for the pattern",
       [](DesignCodeData& d) {
         // Takes the first three-colour pattern and gives it a single colour. The catalog must
         // contain such a pattern, as the search result is used directly.
         const auto three = std::find_if(GV::listOfPatterns.begin(), GV::listOfPatterns.end(),
                                         [](const auto& p) { return p->numOfColors == 3; });
         d.top.surface = {(*three)->id, 2, d.top.surface.fabric, {d.top.surface.colors[0]}};
       }},
      {"unknown decoration", [](DesignCodeData& d) { d.accessories.back().id = 5000; }},
      {"decoration on a missing sleeve",
       [](DesignCodeData& d) {
         // Part 3 is the left sleeve, which is removed first. The decoration is valid in itself
         // and fails only together with the rest of the design.
         d.leftSleeve.reset();
         d.accessories.back().part = 3;
       }},
  };
  for (const Case& c : cases) {
    DesignCodeData spoiled = good;
    c.spoil(spoiled);
    const CodeReading reading = ReadDesignCode(WriteDesignCode(spoiled));
    ASSERT_TRUE(reading.design) << c.what;
    EXPECT_FALSE(ApplyDesign(*reading.design)) << c.what;
    Frames(1);
    EXPECT_EQ(DressDump(), before) << c.what;
  }
}

}  // namespace
}  // namespace game::designcode
