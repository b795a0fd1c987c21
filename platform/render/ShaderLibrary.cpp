/*
 * Builds shader variants on demand and keeps each result, good or failed, for the library's
 * lifetime. Get looks up a key made of name and keywords and calls Build on a miss; Build loads
 * both sources, takes the render state out of the fragment source and compiles. A failed variant
 * is stored as null, for which Get returns the error shader made in the constructor.
 */
#include "platform/render/ShaderLibrary.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSource.h"

namespace engine {
namespace {

// Built in, so the fallback never depends on the resource folder.
constexpr const char* kErrorVertex = R"(#version 300 es
uniform mat4 u_ObjectToWorld;
uniform mat4 u_ViewProjection;
in vec3 a_Position;
void main() { gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0)); }
)";
constexpr const char* kErrorFragment = R"(#version 300 es
precision highp float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

std::string VariantKey(const std::string& name, const std::set<std::string>& keywords) {
  std::string key = name;
  // The set is sorted, so keywords "B" and "A" on "Lit" give "Lit A B" in whatever order they were
  // added.
  for (const std::string& keyword : keywords) key += ' ' + keyword;
  return key;
}

}  // namespace

ShaderLibrary::ShaderLibrary(std::filesystem::path shaderDir, const ProgramBinaryCache* binaries)
    : shaderDir_(std::move(shaderDir)), binaries_(binaries) {
  std::string error;
  error_ = Shader::Compile("Error", kErrorVertex, kErrorFragment, error, binaries_);
  // Get dereferences error_ without a check, so the library must not exist without it.
  if (!error_) throw std::runtime_error("the built-in error shader does not build: " + error);
}

ShaderLibrary::~ShaderLibrary() = default;

const Shader& ShaderLibrary::Get(const std::string& name, const std::set<std::string>& keywords) {
  const std::string key = VariantKey(name, keywords);
  auto it = variants_.find(key);
  // A null result is stored too, so a broken shader is neither rebuilt nor logged again on later
  // draws.
  if (it == variants_.end()) it = variants_.emplace(key, Build(name, keywords)).first;
  return it->second ? *it->second : *error_;
}

std::unique_ptr<Shader> ShaderLibrary::Build(const std::string& name, const std::set<std::string>& keywords) const {
  std::string error;
  const auto vertex = LoadShaderSource(shaderDir_, name + ".vert", keywords, error);
  auto fragment = vertex ? LoadShaderSource(shaderDir_, name + ".frag", keywords, error) : std::nullopt;
  std::unique_ptr<Shader> shader;
  if (fragment) {
    // Must run before compiling, since it blanks the state lines in the source. The state is not
    // part of the program, so it is set on the shader even when that came from the binary cache.
    const ShaderRenderState state = ShaderRenderState::Take(*fragment);
    shader = Shader::Compile(name, *vertex, *fragment, error, binaries_);
    if (shader) shader->SetRenderState(state);
  }
  if (!shader) LogError("Shader \"{}\": {}; drawing with the error shader", name, error);
  return shader;
}

}  // namespace engine
