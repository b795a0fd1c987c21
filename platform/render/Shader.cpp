/*
 * Turns a pair of GLSL sources into a linked program and a table of what can be set on it. Compile
 * first tries the binary cache, then falls back to compiling both stages and linking them, and
 * stores the result. Either way ReadUniforms then lists the active uniforms: each goes into the
 * name lookup, and those without a "u_" or "gl_" prefix are also offered to AddProperty as
 * material properties. Failures travel back as a zero handle with the reason in the error string.
 */
#include "platform/render/Shader.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>

#include <glm/gtc/type_ptr.hpp>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/VertexLayout.h"

namespace engine {
namespace {

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminator and is 0 when there is no log; one byte at least
  // keeps the string readable as empty text.
  std::string log(std::size_t(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log.c_str();  // drops the terminator and anything after it
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(std::size_t(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  return log.c_str();
}

GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return shader;
  error = fmt::format("{} shader did not compile: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                      ShaderLog(shader));
  glDeleteShader(shader);
  return 0;
}

GLuint Link(GLuint vertex, GLuint fragment, std::string& error, const ProgramBinaryCache* binaries) {
  const GLuint program = glCreateProgram();
  // Program parameters and attribute bindings take effect at the next link, so both this call and
  // the loop below must come before glLinkProgram.
  if (binaries) binaries->PrepareForLink(program);
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Attribute i gets location i in every program linked here, so the same vertex layout fits them
  // all. Binding a name the program does not use is no error.
  for (unsigned i = 0; i < vertexlayout::kCount; ++i) {
    glBindAttribLocation(program, i, std::string(vertexlayout::kAttributes[i].name).c_str());
  }
  glLinkProgram(program);
  // A shader that is still attached is only marked by glDeleteShader and lives on with the
  // program; detaching lets the caller's delete free it.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return program;
  error = fmt::format("program did not link: {}", ProgramLog(program));
  glDeleteProgram(program);
  return 0;
}

bool Names(std::string_view uniform, std::string_view a, std::string_view b) {
  return uniform.find(a) != std::string_view::npos || uniform.find(b) != std::string_view::npos;
}

// The order of the tests decides when a name matches both: "_BumpIllum" becomes a NormalTexture.
// Matching is case-sensitive, so "_normalMap" is a plain Texture.
ShaderPropertyType SamplerType(std::string_view uniform) {
  if (Names(uniform, "Normal", "Bump")) return ShaderPropertyType::NormalTexture;
  if (Names(uniform, "Illum", "Emission")) return ShaderPropertyType::EmissionTexture;
  return ShaderPropertyType::Texture;
}

GLuint CompileAndLink(const std::string& vertexSource, const std::string& fragmentSource, std::string& error,
                      const ProgramBinaryCache* binaries) {
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex) return 0;
  const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
  GLuint program = 0;
  if (fragment) program = Link(vertex, fragment, error, binaries);
  glDeleteShader(vertex);
  // The handle is 0 when the fragment stage failed, which glDeleteShader ignores.
  glDeleteShader(fragment);
  if (program && binaries) binaries->Store(vertexSource, fragmentSource, program);
  return program;
}

}  // namespace

std::unique_ptr<Shader> Shader::Compile(std::string name, const std::string& vertexSource,
                                        const std::string& fragmentSource, std::string& error,
                                        const ProgramBinaryCache* binaries) {
  // A zero from the cache counts as a miss and leads to a normal build, so a cache without the
  // program costs time but does not fail the shader.
  GLuint program = binaries ? binaries->Load(vertexSource, fragmentSource) : 0;
  if (!program) program = CompileAndLink(vertexSource, fragmentSource, error, binaries);
  if (!program) return nullptr;
  std::unique_ptr<Shader> shader(new Shader(std::move(name), program));
  // Needed for cached programs as well: loading a program binary resets its uniforms to their
  // initial values, so the sampler units must be set again.
  shader->ReadUniforms();
  return shader;
}

Shader::Shader(std::string name, unsigned program) : name_(std::move(name)), program_(program) {}

Shader::~Shader() { glDeleteProgram(program_); }

void Shader::ReadUniforms() {
  GLint count = 0;
  glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
  std::array<char, 256> buffer{};
  for (GLint i = 0; i < count; ++i) {
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program_, GLuint(i), GLsizei(buffer.size()), nullptr, &size, &type, buffer.data());
    const std::string uniform = buffer.data();
    const int location = glGetUniformLocation(program_, uniform.c_str());
    uniforms_.emplace(uniform, location);
    // "u_ViewProjection" is reachable through UniformLocation only, while "_MainTex" also becomes
    // a material property.
    if (!uniform.starts_with("u_") && !uniform.starts_with("gl_")) AddProperty(uniform, type, location);
  }
}

void Shader::AddProperty(const std::string& uniform, unsigned glType, int location) {
  ShaderProperty property{uniform, ShaderPropertyType::Float, location, {}};
  switch (glType) {
    case GL_FLOAT: break;
    case GL_FLOAT_VEC4:
      if (uniform.ends_with("_ST")) {
        property.type = ShaderPropertyType::TextureTransform;
        // Cuts off the three characters of "_ST": "_MainTex_ST" has 11, and the first 8 give
        // "_MainTex".
        property.texture = uniform.substr(0, uniform.size() - 3);
      } else {
        property.type = ShaderPropertyType::Color;
      }
      break;
    case GL_SAMPLER_2D: {
      property.type = SamplerType(uniform);
      // Counts the samplers added so far, as other properties keep textureUnit at -1. The first
      // sampler gets unit 0, the second unit 1, whatever floats or colours lie between them.
      property.textureUnit = int(std::count_if(properties_.begin(), properties_.end(),
                                               [](const ShaderProperty& p) { return p.textureUnit >= 0; }));
      // glUniform1i writes to the current program, so this one must be in use. It stays current
      // afterwards, and a caller drawing with another program has to call Use() on that one again.
      glUseProgram(program_);
      glUniform1i(location, property.textureUnit);  // samplers keep their unit for the program's life
      break;
    }
    default:
      LogWarning("Shader \"{}\": uniform \"{}\" has a type materials cannot set", name_, uniform);
      // The uniform gets no property, but its location is already in uniforms_ and UniformLocation
      // still finds it.
      return;
  }
  properties_.push_back(std::move(property));
}

int Shader::UniformLocation(std::string_view uniform) const {
  const auto it = uniforms_.find(uniform);
  // The glUniform calls silently ignore location -1, so a caller may pass the result on for a
  // uniform the program lacks.
  return it == uniforms_.end() ? -1 : it->second;
}

void Shader::Use() const { glUseProgram(program_); }
void Shader::SetInt(int location, int value) { glUniform1i(location, value); }
void Shader::SetFloat(int location, float value) { glUniform1f(location, value); }
void Shader::SetVector3(int location, const Vector3& value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void Shader::SetVector4(int location, const Vector4& value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
void Shader::SetMatrix3(int location, const glm::mat3& value) {
  // GL_FALSE means no transposing: glm stores matrices column by column, as GL expects.
  glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void Shader::SetMatrix4(int location, const Matrix4x4& value) {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
