// The validation step rejects each kind of bad mesh with a message naming the asset,
// and lets a sound one through.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "common/Generator.h"
#include "mesh/MeshValidation.h"

namespace assetgen {
namespace {

// A skinned square of two triangles lying 1 cm above the plane y = 0.
Mesh SoundSquare() {
  Mesh mesh;
  for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
    mesh.AddVertex(glm::vec3(corner.x * 0.1f, 0.01f, corner.y * 0.1f), corner);
    mesh.joints.push_back({0, 1, 0, 0});
    mesh.weights.emplace_back(0.75f, 0.25f, 0.0f, 0.0f);
  }
  mesh.AddQuad(0, 3, 2, 1);
  return mesh;
}

// Everything below y = 0 is "body".
float FloorBody(const glm::vec3& p) { return p.y; }

struct Fault {
  const char* name;
  std::function<void(Mesh&)> spoil;
  const char* expected;  // part of the message
};

// Test listings show the fault's name rather than the bytes of the case.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class MeshValidationFaults : public testing::TestWithParam<Fault> {};

TEST_P(MeshValidationFaults, RejectedWithTheAssetNamed) {
  Mesh mesh = SoundSquare();
  GetParam().spoil(mesh);
  const DistanceField body = FloorBody;
  try {
    ValidateMesh("SkirtFixture", mesh, &body);
    FAIL() << "accepted a mesh with " << GetParam().name;
  } catch (const AssetError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("SkirtFixture"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MeshValidationFaults,
    testing::Values(Fault{"a repeated corner", [](Mesh& m) { m.indices[1] = m.indices[0]; }, "degenerate"},
                    Fault{"a zero-area triangle",
                          [](Mesh& m) { m.positions[3] = (m.positions[0] + m.positions[2]) * 0.5f; }, "degenerate"},
                    Fault{"no UVs", [](Mesh& m) { m.uvs.clear(); }, "missing UVs"},
                    Fault{"weights summing to 0.9", [](Mesh& m) { m.weights[2] = glm::vec4(0.6f, 0.3f, 0, 0); },
                          "not normalised"},
                    Fault{"a vertex 5 mm inside the body", [](Mesh& m) { m.positions[1].y = -0.005f; }, "poke through"}),
    [](const testing::TestParamInfo<Fault>& info) { return std::to_string(info.index); });

TEST(MeshValidation, AcceptsASoundMeshAndSlightContact) {
  Mesh mesh = SoundSquare();
  mesh.positions[1].y = -0.5f * kPokeThroughTolerance;  // within the tolerance
  const DistanceField body = FloorBody;
  EXPECT_NO_THROW(ValidateMesh("SkirtFixture", mesh, &body));
}

TEST(MeshValidation, FreeStandingMeshesSkipTheBodyCheck) {
  Mesh mesh = SoundSquare();
  mesh.positions[1].y = -0.05f;
  EXPECT_NO_THROW(ValidateMesh("GemFixture", mesh, nullptr));
}

}  // namespace
}  // namespace assetgen
