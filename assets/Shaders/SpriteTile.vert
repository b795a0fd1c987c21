#version 300 es
// Vertex stage of tiled sprites.
#include "Engine.glsl"

uniform vec4 _MainTex_ST;

in vec3 a_Position;
in vec2 a_UV;

out vec2 v_UV;

void main() {
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0));
}
