/*
 * Tests where component state lands in the JSON dump. The component writes its label through both
 * hooks: DumpObjectState fills an entry under its own object, while DumpState writes to the top
 * level that components share.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/EngineFixture.h"
#include "platform/engine/StateDump.h"

namespace engine {
namespace {

struct Labelled : Component {
  ENGINE_COMPONENT(Labelled)
 public:
  void DumpObjectState(nlohmann::json& state) const override { state["label"] = label; }
  // push_back turns a missing key into an array, so the first component starts the list and later
  // ones append.
  void DumpState(nlohmann::json& dump) const override { dump["labels"].push_back(label); }
  std::string label;
};

class StateDumpTest : public ::testing::Test, protected testing::EngineFixture {};

TEST_F(StateDumpTest, ObjectStateStaysWithItsObjectAndSectionsGoToTheTop) {
  GameObject& parent = scene().CreateObject("Parent");
  parent.AddComponent<Labelled>()->label = "first";
  GameObject& child = scene().CreateObject("Child");
  child.transform().SetParent(&parent.transform(), false);
  child.AddComponent<Labelled>()->label = "second";

  const nlohmann::json dump = DumpState(engine());
  using Pointer = nlohmann::json::json_pointer;
  EXPECT_EQ(dump.at(Pointer("/objects/Parent/@Labelled/label")), "first");
  EXPECT_EQ(dump.at(Pointer("/objects/Parent/Child/@Labelled/label")), "second");
  EXPECT_EQ(dump.at("labels"), (nlohmann::json{"first", "second"}));
  // Object state must not leak to the top level.
  EXPECT_FALSE(dump.contains("label"));
}

}  // namespace
}  // namespace engine
