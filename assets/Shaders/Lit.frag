#version 300 es
// The plain lit look: _Color × _MainTex under one directional light plus a hemisphere
// ambient that blends from the ground colour (facing down) to the sky colour (facing up).

precision highp float;

#include "ColorSpace.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 u_LightDirection;  // towards the light, unit length
uniform vec3 u_LightColor;      // linear, intensity included
uniform vec3 u_SkyColor;        // linear
uniform vec3 u_GroundColor;     // linear

in vec3 v_Normal;
in vec2 v_UV;

out vec4 fragColor;

void main() {
  vec3 normal = normalize(v_Normal);
  vec3 albedo = texture(_MainTex, v_UV).rgb * _Color.rgb;
  float diffuse = max(dot(normal, u_LightDirection), 0.0);
  vec3 ambient = mix(u_GroundColor, u_SkyColor, normal.y * 0.5 + 0.5);
  fragColor = vec4(LinearToSrgb(albedo * (u_LightColor * diffuse + ambient)), 1.0);
}
