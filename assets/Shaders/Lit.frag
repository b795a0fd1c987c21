#version 300 es
// The plain lit look: _Color × _MainTex under the studio's key (with its shadow), fill
// and rim lights plus the hemisphere ambient, without gloss.
precision highp float;

#include "StudioLight.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;

in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_ShadowPosition;

out vec4 fragColor;

void main() {
  vec3 n = normalize(v_Normal);
  vec3 albedo = texture(_MainTex, v_UV).rgb * _Color.rgb;
  vec3 light = u_KeyColor * SoftDiffuse(n, u_KeyDirection) * KeyShadow(v_ShadowPosition) +
               u_FillColor * SoftDiffuse(n, u_FillDirection) + u_RimColor * SoftDiffuse(n, u_RimDirection) +
               mix(u_GroundColor, u_SkyColor, n.y * 0.5 + 0.5);
  fragColor = vec4(albedo * light, 1.0);
}
