#version 300 es
// The face of a strip card: a colour swatch, pattern or fabric preview ("_MainTex" with
// its tiling, "_Color") shown close to its true colour, with the fabric's relief
// ("_BumpMap" with _NORMALMAP) and gloss catching the light gently.
#pragma shadows off
precision highp float;

#include "StudioLight.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _BumpMap;
uniform float _BumpScale;
uniform float _Glossiness;
uniform vec4 _SpecColor;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform vec4 _Color3;

in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec4 v_Tangent;
in vec2 v_UV;

out vec4 fragColor;

void main() {
  vec3 n = normalize(v_Normal);
#ifdef _NORMALMAP
  vec3 bump = texture(_BumpMap, v_UV).xyz * 2.0 - 1.0;
  bump.xy *= _BumpScale;
  vec3 t = normalize(v_Tangent.xyz - n * dot(n, v_Tangent.xyz));
  vec3 b = cross(n, t) * (v_Tangent.w < 0.0 ? -1.0 : 1.0);
  n = normalize(mat3(t, b, n) * normalize(bump));
#endif
  vec3 v = normalize(u_CameraPosition - v_WorldPosition);
  vec3 albedo = _Color.rgb * texture(_MainTex, v_UV).rgb;
#ifdef _CHANNELMASK
  vec3 cover = texture(_MainTex, v_UV).rgb;
  albedo = _Color.rgb * (cover.r * _Color1.rgb + cover.b * _Color2.rgb + cover.g * _Color3.rgb);
#endif
  // Mostly its own colour, so a swatch reads true; the light only models the relief.
  float relief = 0.8 + 0.2 * SoftDiffuse(n, u_KeyDirection);
  vec3 gloss = SpecularTerm(n, v, u_KeyDirection, _SpecColor.rgb, clamp(1.0 - _Glossiness, 0.05, 1.0)) *
               max(dot(n, u_KeyDirection), 0.0) * u_KeyColor * 0.3;
  fragColor = vec4(albedo * relief + gloss, 1.0);
}
