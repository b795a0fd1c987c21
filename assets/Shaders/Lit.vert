#version 300 es
// The plain lit look: world-space normal and tiled texture coordinates for Lit.frag.

uniform mat4 u_ObjectToWorld;
uniform mat3 u_NormalToWorld;
uniform mat4 u_ViewProjection;
uniform vec4 _MainTex_ST;

in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;

out vec3 v_Normal;
out vec2 v_UV;

void main() {
  v_Normal = u_NormalToWorld * a_Normal;
  v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0));
}
