#pragma once
// The compiled shader variants by name and keyword set, built on first use from
// "<name>.vert" and "<name>.frag" in the shader folder. A shader that is missing or does
// not build is logged once with the compiler's message and replaced by a magenta error
// shader, so the broken surface stays visible. Needs a current GL context.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

class ProgramBinaryCache;
class Shader;

class ShaderLibrary {
 public:
  /// With `binaries` (which must outlive the library) programs are loaded from and kept as
  /// driver binaries there.
  explicit ShaderLibrary(std::filesystem::path shaderDir, const ProgramBinaryCache* binaries = nullptr);
  ~ShaderLibrary();

  const Shader& Get(const std::string& name, const std::set<std::string>& keywords);
  const Shader& errorShader() const { return *error_; }

 private:
  std::unique_ptr<Shader> Build(const std::string& name, const std::set<std::string>& keywords) const;

  std::filesystem::path shaderDir_;
  const ProgramBinaryCache* binaries_;
  std::unique_ptr<Shader> error_;
  std::map<std::string, std::unique_ptr<Shader>> variants_;  // null: failed, the error shader stands in
};

}  // namespace engine
