#include "platform/render/ShaderRenderState.h"

#include <sstream>

namespace engine {
namespace {

/// Applies a state line to `state`; false when the line is not one.
bool Apply(const std::string& line, ShaderRenderState& state) {
  std::istringstream words(line);
  std::string pragma, what, value;
  if (!(words >> pragma >> what >> value) || pragma != "#pragma") return false;
  if (what == "cull" && value == "off") state.cullBackFaces = false;
  else if (what == "blend" && value == "alpha") state.alphaBlend = true;
  else if (what == "zwrite" && value == "off") state.depthWrite = false;
  else if (what == "shadows" && value == "off") state.castsShadows = false;
  else return false;
  return true;
}

}  // namespace

ShaderRenderState ShaderRenderState::Take(std::string& source) {
  ShaderRenderState state;
  std::istringstream lines(source);
  std::string kept, line;
  while (std::getline(lines, line)) {
    // An empty line keeps the compiler's line numbers where they were.
    kept += Apply(line, state) ? "\n" : line + '\n';
  }
  source = std::move(kept);
  return state;
}

}  // namespace engine
