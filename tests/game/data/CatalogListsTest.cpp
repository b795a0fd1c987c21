/*
 * Fills a list, a dictionary and a twin list with small colour records through AddToCatalog, then
 * checks the list and the twin. A helper turns the twin into text such as `r0 r1 N`, so a table of
 * record counts and steps can be compared as strings. A repeated id must throw and leave the list
 * at its earlier length.
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/data/CatalogLists.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"

namespace game {
namespace {

class NativeTwinTest : public testing::GameFixture {
 protected:
  std::string TwinOf(int records, int step) {
    // Set before the loop, because the twin is laid out while the records are added.
    GlobalVariables::stepForFBNative = step;
    CatalogList<MaterialColor> list, twin;
    CatalogDictionary<MaterialColor> dictionary;
    for (int i = 0; i < records; ++i) AddToCatalog(list, dictionary, twin, std::make_shared<MaterialColor>(i, engine::Color(1)));
    std::string layout;
    for (const auto& entry : twin) layout += (layout.empty() ? "" : " ") + (entry->name == "NATIVE" ? std::string("N") : "r" + std::to_string(entry->id));
    return layout;
  }
};

TEST_F(NativeTwinTest, PlaceholdersFollowPositiveMultiplesOfTheStep) {
  struct Case {
    int records;
    int step;
    const char* twin;
  };
  // Records count from 0: with step 3, ids 3 and 6 are each followed by N, while 0 is not a
  // positive multiple. Step -1 acts like 1, and step 0 adds no placeholder.
  const Case cases[] = {
      {7, 3, "r0 r1 r2 r3 N r4 r5 r6 N"},
      {1, 3, "r0"},
      {4, 1, "r0 r1 N r2 N r3 N"},
      {4, -1, "r0 r1 N r2 N r3 N"},
      {4, 0, "r0 r1 r2 r3"},
  };
  for (const Case& c : cases) EXPECT_EQ(TwinOf(c.records, c.step), c.twin) << c.records << " records, step " << c.step;
}

TEST_F(NativeTwinTest, ARepeatedIdIsAnError) {
  CatalogList<MaterialColor> list, twin;
  CatalogDictionary<MaterialColor> dictionary;
  AddToCatalog(list, dictionary, twin, std::make_shared<MaterialColor>(7, engine::Color(1)));
  EXPECT_THROW(AddToCatalog(list, dictionary, twin, std::make_shared<MaterialColor>(7, engine::Color(0))),
               std::runtime_error);
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace game
