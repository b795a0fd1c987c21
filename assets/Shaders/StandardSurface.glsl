// The specular-workflow surface of dress parts and ribbons: colour × main texture, a
// tangent-space normal map with a tiled fabric detail normal map over it (with
// _NORMALMAP), ambient occlusion with its strength, glossiness and specular colour,
// and emission (with _EMISSION) that the selection blink animates.
precision highp float;

#include "StudioLight.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _BumpMap;
uniform float _BumpScale;
uniform sampler2D _DetailNormal;
uniform float _DetailNormalScale;
uniform sampler2D _OcclusionMap;
uniform float _OcclusionStrength;
uniform float _Glossiness;
uniform vec4 _SpecColor;
uniform vec4 _EmissionColor;
uniform sampler2D _Illum;

in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec4 v_Tangent;
in vec2 v_UV;
in vec2 v_DetailUV;
in vec2 v_MapUV;
in vec4 v_ShadowPosition;

out vec4 fragColor;

vec3 UnpackNormal(vec4 texel, float scale) {
  vec3 n = texel.xyz * 2.0 - 1.0;
  n.xy *= scale;
  return normalize(n);
}

vec3 SurfaceNormal(vec3 geometric) {
#ifdef _NORMALMAP
  vec3 base = UnpackNormal(texture(_BumpMap, v_MapUV), _BumpScale);
  vec3 detail = UnpackNormal(texture(_DetailNormal, v_DetailUV), _DetailNormalScale);
  // Whiteout blend: the fabric's weave rides on the part's seams and folds.
  vec3 tangentSpace = normalize(vec3(base.xy + detail.xy, base.z * detail.z));
  vec3 t = normalize(v_Tangent.xyz - geometric * dot(geometric, v_Tangent.xyz));
  vec3 b = cross(geometric, t) * (v_Tangent.w < 0.0 ? -1.0 : 1.0);
  return normalize(mat3(t, b, geometric) * tangentSpace);
#else
  return geometric;
#endif
}

void main() {
  vec3 geometric = normalize(v_Normal);
#ifdef TWO_SIDED
  if (!gl_FrontFacing) geometric = -geometric;
#endif
  Surface s;
  s.albedo = _Color.rgb * texture(_MainTex, v_UV).rgb;
  s.specColor = _SpecColor.rgb;
  // Woven fabric scatters more than a hard surface of the same smoothness: its
  // highlights stay broad and soft even for satin.
  s.roughness = clamp(1.0 - 0.7 * _Glossiness, 0.25, 1.0);
  s.normal = SurfaceNormal(geometric);
  s.occlusion = mix(1.0, texture(_OcclusionMap, v_MapUV).g, _OcclusionStrength);
  s.emission = vec3(0.0);
#ifdef _EMISSION
  s.emission = _EmissionColor.rgb + texture(_Illum, v_UV).rgb;
#endif
#ifdef THUMBNAIL
  // Card thumbnails sit in the strip's flat light: lift the shadowed side.
  s.emission += s.albedo * 0.25;
#endif
  fragColor = vec4(ShadeSurface(s, v_WorldPosition, v_ShadowPosition), 1.0);
}
