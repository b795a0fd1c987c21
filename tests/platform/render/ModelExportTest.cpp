// What ModelExport makes of renderers: a plain renderer keeps its mesh and gets its place
// as the node's, with the material's look (linear colour, tiled base colour with glTF's
// v down, maps on the untiled coordinates, two sides for cull-off shaders); a skinned one
// is baked into the model's coordinates, and a mirroring map keeps its triangles facing
// the way their normals do.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelExport.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"

namespace engine {
namespace {

std::shared_ptr<Texture2D> NamedTexture(const std::string& name) {
  auto texture = std::make_shared<Texture2D>(Image(2, 2));
  texture->SetName(name);
  return texture;
}

// One triangle facing -z (towards the camera) with a full set of streams.
std::shared_ptr<Mesh> Triangle() {
  auto mesh = std::make_shared<Mesh>("Patch");
  mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
  mesh->SetTangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
  mesh->SetUV({{0, 0}, {0, 1}, {1, 0}});
  mesh->SetTriangles({0, 1, 2}, 0);
  return mesh;
}

std::shared_ptr<Material> Cloth() {
  auto material = std::make_shared<Material>("StandardSpecularCullOff");
  material->SetName("Cloth");
  material->SetColor({0.5f, 0.5f, 0.5f, 1});
  material->SetFloat("_Glossiness", 0.5f);
  material->SetMainTexture(NamedTexture("Generated/Stripes"));
  material->SetTextureScale(Material::kMainTex, {3, 2});
  material->SetTextureOffset(Material::kMainTex, {0.5f, 0});
  material->EnableKeyword("_NORMALMAP");
  material->SetTexture("_BumpMap", NamedTexture("Textures/NormalMaps/Patch"));
  material->SetFloat("_BumpScale", 0.8f);
  material->SetTexture("_OcclusionMap", NamedTexture("Textures/AmbientOcclusion/Patch"));
  material->SetFloat("_OcclusionStrength", 1.5f);
  return material;
}

// Whether the triangle's winding (its corners' cross product) points along its normal.
bool FacesAlongNormal(const ModelPrimitive& primitive) {
  const auto& p = primitive.positions;
  const auto& i = primitive.indices;
  return glm::dot(glm::cross(p[i[1]] - p[i[0]], p[i[2]] - p[i[0]]), primitive.normals[i[0]]) > 0;
}

class ModelExportTest : public ::testing::Test {
 protected:
  GameObject& Object(const std::string& name) { return engine_.scenes().persistentScene().CreateObject(name); }

  Engine engine_{EngineOptions{}};
};

TEST_F(ModelExportTest, APlainRendererKeepsItsMeshAndGetsItsPlaceAndLook) {
  GameObject& patch = Object("Patch");
  patch.transform().SetPosition({1, 2, 3});
  patch.transform().SetRotation(Euler(0, 90, 0));
  patch.transform().SetLocalScale({2, 2, 2});
  auto* renderer = patch.AddComponent<MeshRenderer>();
  renderer->SetSharedMesh(Triangle());
  renderer->SetSharedMaterial(Cloth());

  ModelExport exported(Matrix4x4(1));
  exported.Add("Bow_1", *renderer);
  const ModelAsset& model = exported.model();
  ASSERT_EQ(model.nodes.size(), 1u);
  const ModelNode& node = model.nodes[0];
  EXPECT_EQ(node.name, "Bow_1");
  EXPECT_TRUE(Equal(node.position, {1, 2, 3}));
  EXPECT_TRUE(Equal(node.rotation, Euler(0, 90, 0)));
  EXPECT_TRUE(Equal(node.scale, {2, 2, 2}));
  const ModelPrimitive& primitive = model.meshes.at(0).primitives.at(0);
  EXPECT_EQ(primitive.positions, Triangle()->vertices());
  EXPECT_EQ(primitive.indices, (std::vector<std::uint32_t>{0, 1, 2}));
  // Tiled (× 3, 2, + 0.5, 0) with v down for the base colour, untiled for the maps.
  EXPECT_EQ(primitive.uv0, (std::vector<Vector2>{{0.5f, 1}, {0.5f, -1}, {3.5f, 1}}));
  EXPECT_EQ(primitive.uv1, (std::vector<Vector2>{{0, 1}, {0, 0}, {1, 1}}));

  const ModelMaterial& material = model.materials.at(std::size_t(primitive.material));
  EXPECT_EQ(material.name, "Cloth");
  EXPECT_NEAR(material.baseColorFactor.r, 0.2140f, 1e-4f);  // sRGB 0.5 in linear light
  EXPECT_EQ(material.baseColorFactor.a, 1.0f);
  EXPECT_EQ(material.metallicFactor, 0.0f);
  EXPECT_NEAR(material.roughnessFactor, 0.65f, 1e-6f);
  EXPECT_TRUE(material.doubleSided);
  EXPECT_EQ(material.mapTexCoord, 1);
  EXPECT_NEAR(material.normalScale, 0.8f, 1e-6f);
  EXPECT_EQ(material.occlusionStrength, 1.0f);  // glTF's strength stops at 1
  EXPECT_EQ(material.baseColorTexture, "Stripes_BaseColor");
  EXPECT_EQ(material.normalTexture, "Patch_Normal");
  EXPECT_EQ(material.occlusionTexture, "Patch_Occlusion");
  ASSERT_EQ(exported.images().size(), 3u);
  for (const ModelImage& image : exported.images()) {
    EXPECT_EQ(std::vector<std::uint8_t>(image.png.begin(), image.png.begin() + 4),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}))
        << image.name;
  }
}

TEST_F(ModelExportTest, ASkinnedShapeIsBakedAndAMirrorKeepsItsTrianglesFacingOut) {
  struct Case {
    const char* what;
    Matrix4x4 worldToModel;
  };
  const Case cases[] = {
      {"half a turn", TRS({0, 0, 0}, Euler(0, 180, 0), {1, 1, 1})},
      {"a mirror in z", TRS({0, 0, 0}, kIdentity, {1, 1, -1})},
      {"a mirror in x, halved", TRS({0, 1, 0}, kIdentity, {-0.5f, 0.5f, 0.5f})},
  };
  GameObject& body = Object("Body");
  body.transform().SetPosition({0, 0, 2});
  auto* renderer = body.AddComponent<SkinnedMeshRenderer>();
  renderer->SetSharedMesh(Triangle());
  renderer->SetSharedMaterial(std::make_shared<Material>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelExport exported(c.worldToModel);
    exported.Add("Body", *renderer);
    const ModelNode& node = exported.model().nodes.at(0);
    EXPECT_TRUE(Equal(node.position, vec3::zero));  // the place is in the vertices
    const ModelPrimitive& primitive = exported.model().meshes.at(0).primitives.at(0);
    for (std::size_t v = 0; v < 3; ++v) {
      const Vector3 expected = MultiplyPoint(c.worldToModel, Triangle()->vertices()[v] + Vector3(0, 0, 2));
      EXPECT_LT(glm::distance(primitive.positions[v], expected), 1e-5f);
      EXPECT_NEAR(glm::length(primitive.normals[v]), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(FacesAlongNormal(primitive));
    EXPECT_TRUE(primitive.uv0.empty());  // an untextured look needs no coordinates
    EXPECT_TRUE(primitive.tangents.empty());
  }
}

}  // namespace
}  // namespace engine
