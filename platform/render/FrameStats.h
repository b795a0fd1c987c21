#pragma once
// Counts of what one frame drew, for benchmarks and the debug overlay.

namespace engine {

struct FrameStats {
  int drawCalls = 0;       // every glDraw* of the frame, shadow and post passes included
  int shaderChanges = 0;   // program switches among the cameras' surface draws
  int shadowCasters = 0;   // draws into the shadow map
  long long triangles = 0; // triangles of the cameras' surface draws
};

}  // namespace engine
