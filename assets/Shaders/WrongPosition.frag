#version 300 es
// An accessory that overlaps another: a flat warning colour "_Color" with a bright rim,
// lit just enough to keep its shape readable.
#pragma cull off
precision highp float;

#include "StudioLight.glsl"

uniform vec4 _Color;

in vec3 v_WorldPosition;
in vec3 v_Normal;

out vec4 fragColor;

void main() {
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(u_CameraPosition - v_WorldPosition);
  float rim = pow(1.0 - max(dot(n, v), 0.0), 2.0);
  float shape = 0.65 + 0.35 * SoftDiffuse(n, u_KeyDirection);
  fragColor = vec4(_Color.rgb * shape + _Color.rgb * rim * 1.5, 1.0);
}
