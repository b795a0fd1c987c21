#version 300 es
// Line bands (LineRenderer): each point comes twice, and each copy is pushed half the
// width (a_Tangent.w) to one side (a_UV2.x) across the line as the camera sees it.
#include "Engine.glsl"

uniform vec4 _MainTex_ST;

in vec3 a_Position;
in vec4 a_Tangent;
in vec2 a_UV;
in vec2 a_UV2;

out vec2 v_UV;

void main() {
  vec3 world = (u_ObjectToWorld * vec4(a_Position, 1.0)).xyz;
  vec3 along = mat3(u_ObjectToWorld) * a_Tangent.xyz;
  vec3 towardsCamera = normalize(u_CameraPosition - world);
  vec3 side = cross(along, towardsCamera);
  float sideLength = max(length(side), 1e-6);
  world += side / sideLength * a_UV2.x * a_Tangent.w;
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = u_ViewProjection * vec4(world, 1.0);
}
