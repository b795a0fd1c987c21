/*
 * Turns each CPU mesh into a vertex array, one vertex buffer and one index buffer, and refreshes
 * them when the mesh's version changes. Bind finds or creates the entry for the mesh's id, binds
 * its vertex array and calls Upload on a version mismatch. Upload needs that vertex array bound,
 * because the attribute pointers and the index buffer binding are recorded in it. It packs the
 * vertex streams one after another, then joins the submeshes' indices into one list.
 */
#include "platform/render/GpuMeshCache.h"

#include <epoxy/gl.h>


#include "platform/render/Mesh.h"
#include "platform/render/VertexLayout.h"

namespace engine {
namespace {

/// One vertex stream of a mesh as raw floats, appended to the shared vertex buffer.
struct Stream {
  vertexlayout::Attribute attribute;
  const float* data;
  std::size_t vertexCount;
  int components;
};

template <class Vec>
Stream StreamOf(vertexlayout::Attribute attribute, const std::vector<Vec>& values) {
  // values[0][0] does not exist for an empty vector, so an absent stream gets a null pointer and a
  // count of 0, which StreamsOf drops.
  return {attribute, values.empty() ? nullptr : &values[0][0], values.size(), int(Vec::length())};
}

std::vector<Stream> StreamsOf(const Mesh& mesh) {
  using namespace vertexlayout;
  const std::vector<Stream> all = {StreamOf(kPosition, mesh.vertices()), StreamOf(kNormal, mesh.normals()),
                                   StreamOf(kTangent, mesh.tangents()),  StreamOf(kUV, mesh.uv()),
                                   StreamOf(kUV2, mesh.uv2()),           StreamOf(kColor, mesh.colors())};
  std::vector<Stream> present;
  // A stream whose length differs from the vertex count cannot be drawn with them.
  for (const Stream& s : all) {
    if (s.vertexCount > 0 && s.vertexCount == mesh.vertices().size()) present.push_back(s);
  }
  return present;
}

void UploadVertices(const Mesh& mesh) {
  const std::vector<Stream> streams = StreamsOf(mesh);
  std::size_t total = 0;
  for (const Stream& s : streams) total += s.vertexCount * std::size_t(s.components) * sizeof(float);
  // Allocates without data; the loop below fills it. With 4 vertices, positions (3 floats) and UVs
  // (2 floats) need 48 + 32 = 80 bytes, and the UVs start at offset 48.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(total), nullptr, GL_STATIC_DRAW);
  // A stream the previous version had may be gone now. Left enabled, its attribute would keep
  // reading at an outdated offset; disabled, it reads the constant from
  // SetMissingAttributeDefaults.
  for (unsigned i = 0; i < vertexlayout::kCount; ++i) glDisableVertexAttribArray(i);
  std::size_t offset = 0;
  for (const Stream& s : streams) {
    const std::size_t bytes = s.vertexCount * std::size_t(s.components) * sizeof(float);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes), s.data);
    glEnableVertexAttribArray(s.attribute);
    glVertexAttribPointer(s.attribute, s.components, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const void*>(offset));
    offset += bytes;
  }
}

std::vector<GpuMeshCache::SubMeshRange> UploadIndices(const Mesh& mesh) {
  std::vector<GpuMeshCache::SubMeshRange> ranges;
  std::vector<std::uint32_t> indices;
  for (std::size_t i = 0; i < mesh.subMeshCount(); ++i) {
    const std::vector<std::uint32_t>& triangles = mesh.GetTriangles(i);
    // Taken before the append, so the start is the end of the previous submesh: 6 and then 3
    // indices give {0, 6} and {6, 3}.
    ranges.push_back({std::uint32_t(indices.size()), std::uint32_t(triangles.size())});
    indices.insert(indices.end(), triangles.begin(), triangles.end());
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  return ranges;
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, gpu] : meshes_) Free(gpu);
}

const GpuMeshCache::GpuMesh& GpuMeshCache::Bind(const std::shared_ptr<const Mesh>& mesh) {
  // Creates a zeroed entry for a new id. The returned reference survives later insertions, but not
  // the erasure of this entry in ReleaseUnused.
  GpuMesh& gpu = meshes_[mesh->id()];
  if (!gpu.vertexArray) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    gpu.source = mesh;
  }
  glBindVertexArray(gpu.vertexArray);
  if (gpu.version != mesh->version()) Upload(*mesh, gpu);
  return gpu;
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  UploadVertices(mesh);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);  // recorded in the bound vertex array
  gpu.subMeshes = UploadIndices(mesh);
  gpu.version = mesh.version();
}

void GpuMeshCache::ReleaseUnused() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Leaves the names in `gpu` as they are, so the entry must be discarded afterwards.
void GpuMeshCache::Free(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vertexArray);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
}

void GpuMeshCache::SetMissingAttributeDefaults() {
  for (unsigned i = 0; i < vertexlayout::kCount; ++i) {
    const Vector4& value = vertexlayout::kAttributes[i].missingValue;
    // This constant belongs to the context, not to a vertex array, so one call serves every mesh.
    glVertexAttrib4f(i, value.x, value.y, value.z, value.w);
  }
}

}  // namespace engine
