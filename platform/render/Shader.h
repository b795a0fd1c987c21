#pragma once
// A linked GPU program built from GLSL ES 3.00 vertex and fragment sources, with the
// fixed-function state its source asked for. Uniforms whose names start with "u_" are
// set by the renderer; every other one is a material property (found at link time, see
// properties()). Needs a current GL context on the main thread.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/ShaderRenderState.h"

namespace engine {

class ProgramBinaryCache;

enum class ShaderPropertyType {
  Float,
  Color,             // vec4
  TextureTransform,  // vec4 "<texture>_ST": scale in xy, offset in zw
  Texture,           // sampler2D; white when the material has none
  NormalTexture,     // sampler2D whose name holds "Normal" or "Bump"; a flat normal when missing
  EmissionTexture,   // sampler2D whose name holds "Illum" or "Emission"; black when missing
};

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type;
  int location;
  /// The texture property of a TextureTransform ("_MainTex" for "_MainTex_ST").
  std::string texture;
  /// The texture unit a sampler reads from.
  int textureUnit = -1;
};

class Shader {
 public:
  /// Compiles and links; nullptr, with `error` holding the stage and the compiler's
  /// message, when either stage or the link fails. With `binaries` a program stored there
  /// for the same sources is loaded instead, and a newly linked one is stored.
  static std::unique_ptr<Shader> Compile(std::string name, const std::string& vertexSource,
                                         const std::string& fragmentSource, std::string& error,
                                         const ProgramBinaryCache* binaries = nullptr);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<ShaderProperty>& properties() const { return properties_; }
  const ShaderRenderState& renderState() const { return renderState_; }
  void SetRenderState(const ShaderRenderState& state) { renderState_ = state; }
  /// A number unique to this program, for sorting draws by shader.
  unsigned program() const { return program_; }
  /// -1 when the program has no active uniform of that name.
  int UniformLocation(std::string_view uniform) const;

  /// Makes this the current program; the setters below apply to the current program.
  void Use() const;
  static void SetInt(int location, int value);
  static void SetFloat(int location, float value);
  static void SetVector3(int location, const Vector3& value);
  static void SetVector4(int location, const Vector4& value);
  static void SetMatrix3(int location, const glm::mat3& value);
  static void SetMatrix4(int location, const Matrix4x4& value);

 private:
  Shader(std::string name, unsigned program);
  void ReadUniforms();
  void AddProperty(const std::string& uniform, unsigned glType, int location);

  std::string name_;
  unsigned program_;
  std::map<std::string, int, std::less<>> uniforms_;
  std::vector<ShaderProperty> properties_;
  ShaderRenderState renderState_;
};

}  // namespace engine
