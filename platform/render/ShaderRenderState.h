#pragma once
// The fixed-function state a shader asks for, declared in its fragment source with
// lines the renderer removes before compiling:
//   #pragma cull off        both sides are drawn (default: back faces culled)
//   #pragma blend alpha     blended over what is behind, drawn after opaque surfaces
//   #pragma zwrite off      tests depth but does not write it
//   #pragma shadows off     casts no shadow

#include <string>

namespace engine {

struct ShaderRenderState {
  bool cullBackFaces = true;
  bool alphaBlend = false;
  bool depthWrite = true;
  bool castsShadows = true;

  /// Reads and removes the state lines of `source`; an unknown "#pragma" of these
  /// words is left for the compiler.
  static ShaderRenderState Take(std::string& source);
};

}  // namespace engine
