#pragma once
// Counts of what one frame drew, for benchmarks and the debug overlay.

namespace engine {

struct FrameStats {
  int drawCalls = 0;       // every glDraw* of the frame, shadow and post passes included
  int shaderChanges = 0;   // program switches among the cameras' surface draws
  int shadowCasters = 0;   // draws into the shadow map
  long long triangles = 0; // triangles of the cameras' surface draws
  /// Wall time of the whole frame's submission, passes, resolves and driver waits included.
  double submitMilliseconds = 0;
  /// The engine's own share: gathering, sorting and issuing the draws (state, uniforms,
  /// bindings), without the time inside draw calls, where a software driver shades vertices.
  double engineMilliseconds = 0;
};

}  // namespace engine
