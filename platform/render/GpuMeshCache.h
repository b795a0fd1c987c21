#pragma once
// The GPU copies of meshes, keyed by Mesh::id(): uploaded on first draw and again when
// the mesh's version changes, freed once the mesh itself is gone. Needs a current GL
// context.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;

class GpuMeshCache {
 public:
  struct SubMeshRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };
  struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    std::uint64_t version = 0;
    std::vector<SubMeshRange> subMeshes;
    std::weak_ptr<const Mesh> source;
  };

  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  /// The up-to-date GPU copy of `mesh` (its vertex array is left bound).
  const GpuMesh& Bind(const std::shared_ptr<const Mesh>& mesh);
  /// Frees the copies of meshes that no longer exist.
  void ReleaseUnused();
  /// Sets what shaders read for vertex streams a mesh does not have.
  static void SetMissingAttributeDefaults();

 private:
  static void Upload(const Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);

  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace engine
