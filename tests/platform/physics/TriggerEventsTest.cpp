/*
 * Checks the enter and exit events raised by overlapping colliders of which at least one is a
 * trigger. Probe components append a line to a shared journal for each event they hear, and the
 * tests compare the journal with the expected lines, so order, duplicates and missing events all
 * count. Overlaps are found by stepping the engine, whereas taking a collider out of the world
 * raises the exit at once. EnterAction lets a test change the scene, or throw, in the middle of
 * event delivery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsFixture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

/// Writes "Receiver+Other" for enters and "Receiver-Other" for exits.
class TriggerProbe : public Component {
  ENGINE_COMPONENT(TriggerProbe)

 public:
  explicit TriggerProbe(Journal* journal, std::string label = {}) : journal_(journal), label_(std::move(label)) {}
  TriggerProbe(const TriggerProbe&) = default;

  void OnTriggerEnter(Collider& other) override { Note('+', other); }
  void OnTriggerExit(Collider& other) override { Note('-', other); }

 private:
  void Note(char sign, const Collider& other) {
    // The label tells apart several probes on one object: "B2+A" comes from the probe labelled 2
    // on B when A enters.
    journal_->push_back(gameObject().name() + label_ + sign + other.gameObject().name());
  }
  // Not owned. The journal is a member of the test, which clears the scene in TearDown before the
  // journal goes away.
  Journal* journal_;
  std::string label_;
};

/// Runs an action on the first enter it hears.
class EnterAction : public Component {
  ENGINE_COMPONENT(EnterAction)

 public:
  explicit EnterAction(std::function<void(Collider&)> action) : action_(std::move(action)) {}
  EnterAction(const EnterAction&) = default;
  void OnTriggerEnter(Collider& other) override {
    // The action is taken out of the member before it runs, so a further enter finds it empty,
    // even one raised by the action itself.
    if (auto action = std::exchange(action_, nullptr)) action(other);
  }

 private:
  std::function<void(Collider&)> action_;
};

class TriggerEventsTest : public ::testing::Test, protected testing::PhysicsFixture {
 protected:
  // The probes write to the journal until their objects are gone.
  void TearDown() override { scene().Clear(); }

  /// A trigger sphere of radius 1 with a probe, at x.
  SphereCollider& Probed(const std::string& name, float x, bool trigger = true) {
    // With `trigger` false the sphere is solid but still carries its probe, so it can report
    // events from a partner that is a trigger.
    SphereCollider& sphere = Sphere(name, {x, 0, 0}, 1, trigger);
    sphere.gameObject().AddComponent<TriggerProbe>(&journal);
    return sphere;
  }
  Journal journal;
};

TEST_F(TriggerEventsTest, OverlapEntersOnceAndSeparationExitsOnce) {
  Probed("A", 0);
  SphereCollider& b = Probed("B", 5, false);  // one trigger is enough
  b.gameObject().AddComponent<TriggerProbe>(&journal, "2");
  // The centres are 5 apart and the radii add up to 2, so nothing overlaps yet.
  Steps(2);
  EXPECT_TRUE(journal.empty());

  // A distance of 1.5 is less than 2, so the pair overlaps; the five steps that follow must still
  // give a single enter.
  b.transform().SetPosition({1.5f, 0, 0});
  Steps(5);
  // Both objects hear it, every component of each, in registration order.
  EXPECT_EQ(journal, (Journal{"A+B", "B+A", "B2+A"}));

  journal.clear();
  // The distance is now about 1.903, still under 2, so moving within the overlap must raise
  // neither an exit nor a second enter.
  b.transform().SetPosition({1.9f, 0.1f, 0});  // still overlapping, moved
  Steps(3);
  EXPECT_TRUE(journal.empty());

  b.transform().SetPosition({3, 0, 0});
  Steps(5);
  EXPECT_EQ(journal, (Journal{"A-B", "B-A", "B2-A"}));
}

enum class Shape { Sphere, SmallSphere, Box, ConvexCube, MeshSquare, MeshCube };

struct TouchCase {
  const char* name;
  Shape trigger;  // at the origin
  Shape other;
  Vector3 otherPosition;
  bool touching;
};
// Names the case in test listings and failure messages.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class TouchTest : public TriggerEventsTest, public ::testing::WithParamInterface<TouchCase> {
 protected:
  /// Spheres have radius 1 (small ones 0.5); boxes and cubes side 2; the square spans
  /// x, y in [-1, 1].
  Collider& Make(Shape shape, const std::string& name, const Vector3& position) {
    GameObject& object = Object(name, position);
    object.AddComponent<TriggerProbe>(&journal);
    switch (shape) {
      case Shape::Sphere:
      case Shape::SmallSphere: {
        auto* sphere = object.AddComponent<SphereCollider>();
        sphere->SetRadius(shape == Shape::Sphere ? 1.0f : 0.5f);
        return *sphere;
      }
      case Shape::Box: {
        auto* box = object.AddComponent<BoxCollider>();
        box->SetSize(Vector3(2));
        return *box;
      }
      case Shape::ConvexCube: {
        auto* hull = object.AddComponent<MeshCollider>();
        hull->SetSharedMesh(testing::CubeMesh());
        hull->SetConvex(true);
        return *hull;
      }
      case Shape::MeshSquare: return WithMesh(object, testing::SquareMesh());
      case Shape::MeshCube: return WithMesh(object, testing::CubeMesh());
    }
    // Reached only by a value outside the enum, since the case for each enumerator returns.
    throw std::logic_error("unknown shape");
  }

 private:
  static Collider& WithMesh(GameObject& object, std::shared_ptr<Mesh> mesh) {
    auto* collider = object.AddComponent<MeshCollider>();
    collider->SetSharedMesh(std::move(mesh));
    return *collider;
  }
};

TEST_P(TouchTest, TriggerEntersOnlyWhenTheShapesMeet) {
  const TouchCase& test = GetParam();
  // Only T is a trigger; O stays solid, yet both are expected to hear the enter.
  Make(test.trigger, "T", vec3::zero).SetIsTrigger(true);
  Make(test.other, "O", test.otherPosition);
  Steps(2);
  const Journal expected = test.touching ? Journal{"T+O", "O+T"} : Journal{};
  EXPECT_EQ(journal, expected);
}

// The bounding boxes overlap in every case.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TouchTest,
    ::testing::Values(
        TouchCase{"SpheresOverlap", Shape::Sphere, Shape::Sphere, {1.9f, 0, 0}, true},
        TouchCase{"SpheresDiagonalApart", Shape::Sphere, Shape::Sphere, {1.5f, 1.5f, 0}, false},
        TouchCase{"BoxSphereFace", Shape::Box, Shape::Sphere, {1.95f, 0, 0}, true},
        TouchCase{"BoxSphereNearCorner", Shape::Box, Shape::Sphere, {1.6f, 1.6f, 0}, true},
        TouchCase{"BoxSpherePastCorner", Shape::Box, Shape::Sphere, {1.8f, 1.8f, 0}, false},
        TouchCase{"HullsCornerToCorner", Shape::ConvexCube, Shape::ConvexCube, {1.9f, 1.9f, 1.9f}, true},
        TouchCase{"HullOnSurface", Shape::ConvexCube, Shape::MeshSquare, {0.5f, 0.5f, 0.9f}, true},
        TouchCase{"HullAboveSurface", Shape::ConvexCube, Shape::MeshSquare, {0.5f, 0.5f, 1.1f}, false},
        TouchCase{"SphereThroughMeshFace", Shape::SmallSphere, Shape::MeshCube, {0, 0, 0.6f}, true},
        TouchCase{"SphereInsideClosedMesh", Shape::SmallSphere, Shape::MeshCube, {0, 0, 0.4f}, false},
        TouchCase{"TwoTriangleMeshes", Shape::MeshCube, Shape::MeshSquare, {0, 0, 0.5f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerEventsTest, SolidPairsRaiseNoEvents) {
  // The spheres overlap, 1 apart with radii adding up to 2, so the silence comes from neither
  // being a trigger.
  Probed("A", 0, false);
  Probed("B", 1, false);
  Steps(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerEventsTest, LeavingTheWorldExitsTowardsTheRemainingSide) {
  // The ways of leaving must be indistinguishable to the partner, so one sequence of checks runs
  // for all of them. `comeBack` undoes what `leave` did.
  struct Case {
    const char* how;
    std::function<void(SphereCollider&)> leave;
    std::function<void(SphereCollider&)> comeBack;
  };
  const std::vector<Case> cases = {
      {"deactivate", [](SphereCollider& c) { c.gameObject().SetActive(false); },
       [](SphereCollider& c) { c.gameObject().SetActive(true); }},
      {"disable collider", [](SphereCollider& c) { c.SetEnabled(false); },
       [](SphereCollider& c) { c.SetEnabled(true); }},
      {"parent deactivated",
       [this](SphereCollider& c) {
         // The collider and its own object stay switched on here; only the parent goes inactive.
         GameObject& holder = scene().CreateObject("Holder");
         c.gameObject().SetParent(&holder);
         holder.SetActive(false);
       },
       [](SphereCollider& c) { c.gameObject().parent()->SetActive(true); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.how);
    // The scene is cleared before the journal, so that lines written while the last round's
    // objects go away do not leak into this one.
    scene().Clear();
    journal.clear();
    Probed("A", 0);
    SphereCollider& b = Probed("B", 1);
    Steps(1);
    ASSERT_EQ(journal, (Journal{"A+B", "B+A"}));

    // No step runs between leaving and the next check, so the exit has to be delivered inside this
    // call.
    test.leave(b);
    EXPECT_EQ(journal, (Journal{"A+B", "B+A", "A-B"}));  // at once, and only to A
    Steps(3);
    EXPECT_EQ(journal.size(), 3u);

    test.comeBack(b);
    // Coming back counts as a new overlap. B hears an enter again although it never heard an exit,
    // because it was out of the world at that moment.
    Steps(2);
    EXPECT_EQ(journal, (Journal{"A+B", "B+A", "A-B", "A+B", "B+A"}));
  }
}

TEST_F(TriggerEventsTest, DestroyedSideHearsNothingAndTheOtherHearsTheExit) {
  Probed("A", 0);
  SphereCollider& b = Probed("B", 1);
  Steps(1);
  journal.clear();
  // B carries a probe too, so a "B-A" line would show up if the destroyed side were told.
  scene().Destroy(b.gameObject());
  Steps(3);
  EXPECT_EQ(journal, (Journal{"A-B"}));
  EXPECT_EQ(physics().colliderCount(), 1u);
}

TEST_F(TriggerEventsTest, HandlerTakingItsOwnObjectOutKeepsEventsPaired) {
  SphereCollider& a = Probed("A", 0);
  // Components hear an event in the order they were added: the first probe notes A+B, this action
  // switches A off, and the Late probe must then be passed over.
  a.gameObject().AddComponent<EnterAction>([&](Collider&) { a.gameObject().SetActive(false); });
  a.gameObject().AddComponent<TriggerProbe>(&journal, "Late");
  Probed("B", 1);
  Steps(3);
  // A left during its own enter: its later component and B, who never heard the enter,
  // hear nothing more.
  EXPECT_EQ(journal, (Journal{"A+B"}));
}

TEST_F(TriggerEventsTest, HandlerTakingThePartnerOutEndsThePair) {
  SphereCollider& a = Probed("A", 0);
  SphereCollider& b = Probed("B", 1);
  // The action runs while A's side is being told, before B's turn, so the pair breaks up halfway
  // through its delivery.
  a.gameObject().AddComponent<EnterAction>([&](Collider&) { b.SetEnabled(false); });
  Steps(2);
  // B left before it heard the enter, so only A, who did, hears the exit.
  EXPECT_EQ(journal, (Journal{"A+B", "A-B"}));
}

TEST_F(TriggerEventsTest, FailingHandlerDoesNotStopTheOthers) {
  std::vector<std::string> errors;
  // The sink writes to the local `errors`, so the previous one has to be put back before this test
  // returns.
  const LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  SphereCollider& a = Probed("A", 0);
  // The throw must end only this component's handler: the Late probe after it and B's probe still
  // get their enter, and the exception text goes to the error log once.
  a.gameObject().AddComponent<EnterAction>([](Collider&) { throw std::runtime_error("boom"); });
  a.gameObject().AddComponent<TriggerProbe>(&journal, "Late");
  Probed("B", 1);
  Steps(1);
  SetLogSink(previous);
  EXPECT_EQ(journal, (Journal{"A+B", "ALate+B", "B+A"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(TriggerEventsTest, ConvexAccessoriesOverlapByTheirHulls) {
  auto cube = testing::CubeMesh();
  // Both models share one mesh, so their hulls differ only by the pose of their objects.
  auto accessory = [&](const std::string& name, float x) -> MeshCollider& {
    MeshCollider& model = *Object(name, {x, 0, 0}).AddComponent<MeshCollider>();
    model.SetSharedMesh(cube);
    model.SetConvex(true);
    model.SetIsTrigger(true);
    model.gameObject().AddComponent<TriggerProbe>(&journal);
    return model;
  };
  accessory("Bow", 0);
  MeshCollider& gem = accessory("Gem", 2.5f);
  gem.transform().SetEulerAngles({0, 0, 45});  // a corner reaches 2.5 - 1.414 = 1.09: apart
  Steps(2);
  EXPECT_TRUE(journal.empty());
  // The corner reaches 2.3 - 1.414 = 0.89, which is inside the bow's face at x = 1.
  gem.transform().SetPosition({2.3f, 0, 0});  // the corner now lies inside the bow
  Steps(2);
  EXPECT_EQ(journal, (Journal{"Bow+Gem", "Gem+Bow"}));
}

TEST_F(TriggerEventsTest, TurningATriggerSolidEndsItsPairs) {
  // B is solid, so A is the only trigger and its flag alone decides whether the pair raises
  // events.
  SphereCollider& a = Probed("A", 0);
  Probed("B", 1, false);
  Steps(1);
  // Both colliders stay in the world, so both sides hear this exit, unlike when one of them
  // leaves. Setting the flag again starts a fresh pair with its own enters.
  a.SetIsTrigger(false);
  Steps(1);
  a.SetIsTrigger(true);
  Steps(1);
  EXPECT_EQ(journal, (Journal{"A+B", "B+A", "A-B", "B-A", "A+B", "B+A"}));
}

}  // namespace
}  // namespace engine
