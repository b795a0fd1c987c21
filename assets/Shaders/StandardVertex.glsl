// The vertex stage of every lit surface: world-space position and tangent frame, the
// texture coordinates of each map with its own tiling, and the position in the key
// light's shadow map.
#include "Engine.glsl"

uniform mat4 u_ShadowMatrix;  // world to shadow-map texture space
uniform vec4 _MainTex_ST;
uniform vec4 _DetailNormal_ST;

in vec3 a_Position;
in vec3 a_Normal;
in vec4 a_Tangent;
in vec2 a_UV;

out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec4 v_Tangent;
out vec2 v_UV;
out vec2 v_DetailUV;
out vec2 v_MapUV;
out vec4 v_ShadowPosition;

void main() {
  vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
  v_WorldPosition = world.xyz;
  v_Normal = u_NormalToWorld * a_Normal;
  v_Tangent = vec4(mat3(u_ObjectToWorld) * a_Tangent.xyz, a_Tangent.w);
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  v_DetailUV = a_UV * _DetailNormal_ST.xy + _DetailNormal_ST.zw;
  v_MapUV = a_UV;
  v_ShadowPosition = u_ShadowMatrix * world;
  gl_Position = u_ViewProjection * world;
}
