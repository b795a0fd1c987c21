// The studio light (see Lighting.h): key, fill and rim lights, hemisphere ambient, a
// generated environment for reflections and the key light's soft shadow. All linear.

#include "Engine.glsl"

uniform vec3 u_KeyDirection;   // towards the light, unit length
uniform vec3 u_KeyColor;       // intensity included
uniform vec3 u_FillDirection;
uniform vec3 u_FillColor;
uniform vec3 u_RimDirection;
uniform vec3 u_RimColor;
uniform vec3 u_SkyColor;       // ambient intensity included
uniform vec3 u_GroundColor;
uniform float u_ReflectionIntensity;
uniform highp sampler2DShadow u_ShadowMap;
uniform float u_ShadowStrength;  // 0 when nothing casts a shadow
uniform vec2 u_ShadowTexel;      // soft edge width in shadow-map uv

const float kPi = 3.14159265;

// Twelve taps on a disc, so the shadow's edge is a smooth penumbra, not a staircase.
const vec2 kShadowTaps[12] = vec2[12](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
    vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

float KeyShadow(vec4 shadowPosition) {
  if (u_ShadowStrength <= 0.0) return 1.0;
  vec3 p = shadowPosition.xyz / shadowPosition.w;
  if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
  float lit = 0.0;
  for (int i = 0; i < 12; ++i) lit += texture(u_ShadowMap, vec3(p.xy + kShadowTaps[i] * u_ShadowTexel, p.z - 0.0015));
  return mix(1.0, lit / 12.0, u_ShadowStrength);
}

// A seamless studio: the sky-to-ground gradient with a bright soft box above the key
// side and a long strip light behind, so glossy surfaces catch shaped highlights.
vec3 StudioEnvironment(vec3 direction, float roughness) {
  vec3 base = mix(u_GroundColor, u_SkyColor, smoothstep(-0.4, 0.6, direction.y));
  float sharpness = mix(40.0, 3.0, roughness);
  float softBox = pow(max(dot(direction, normalize(vec3(-0.45, 0.65, -0.6))), 0.0), sharpness);
  float strip = pow(max(dot(direction, normalize(vec3(0.3, 0.35, 0.9))), 0.0), sharpness * 0.6);
  float spread = mix(1.0, 0.25, roughness);  // a rough surface sees the boxes dimmed and wide
  return base + (u_KeyColor * 0.5 * softBox + u_RimColor * 0.3 * strip) * spread;
}

vec3 FresnelSchlick(vec3 f0, float cosine) { return f0 + (1.0 - f0) * pow(1.0 - cosine, 5.0); }

// Specular workflow: GGX distribution, Smith visibility, Schlick Fresnel.
vec3 SpecularTerm(vec3 n, vec3 v, vec3 l, vec3 specColor, float roughness) {
  vec3 h = normalize(v + l);
  float a = max(roughness * roughness, 0.002);
  float nh = max(dot(n, h), 0.0);
  float nv = max(dot(n, v), 1e-4);
  float nl = max(dot(n, l), 0.0);
  float d = a * a / (kPi * pow(nh * nh * (a * a - 1.0) + 1.0, 2.0));
  float k = a * 0.5;
  float visibility = 0.25 / ((nv * (1.0 - k) + k) * (nl * (1.0 - k) + k));
  return FresnelSchlick(specColor, max(dot(v, h), 0.0)) * d * visibility;
}

// Wrapped diffuse keeps the terminator soft, as under large studio lights.
float SoftDiffuse(vec3 n, vec3 l) { return max((dot(n, l) + 0.2) / 1.2, 0.0); }

vec3 DirectLight(vec3 n, vec3 v, vec3 l, vec3 color, vec3 diffuse, vec3 specColor, float roughness) {
  float nl = max(dot(n, l), 0.0);
  return color * (diffuse * SoftDiffuse(n, l) + SpecularTerm(n, v, l, specColor, roughness) * nl);
}

struct Surface {
  vec3 albedo;
  vec3 specColor;
  float roughness;
  vec3 normal;
  float occlusion;
  vec3 emission;
};

vec3 ShadeSurface(Surface s, vec3 worldPosition, vec4 shadowPosition) {
  vec3 n = s.normal;
  vec3 v = normalize(u_CameraPosition - worldPosition);
  // The energy the specular layer reflects is not also diffused.
  vec3 diffuse = s.albedo * (1.0 - max(max(s.specColor.r, s.specColor.g), s.specColor.b));
  vec3 light = DirectLight(n, v, u_KeyDirection, u_KeyColor, diffuse, s.specColor, s.roughness) * KeyShadow(shadowPosition);
  light += DirectLight(n, v, u_FillDirection, u_FillColor, diffuse, s.specColor, s.roughness);
  light += DirectLight(n, v, u_RimDirection, u_RimColor, diffuse, s.specColor, s.roughness);
  vec3 ambient = mix(u_GroundColor, u_SkyColor, n.y * 0.5 + 0.5) * diffuse;
  float nv = max(dot(n, v), 0.0);
  float grazing = pow(1.0 - nv, 5.0);
  // Fabric is no mirror at grazing angles: half the usual Fresnel rise, so edges glow softly.
  vec3 reflectance = s.specColor + (max(vec3(1.0 - s.roughness), s.specColor) - s.specColor) * grazing * 0.5;
  vec3 reflection = StudioEnvironment(reflect(-v, n), s.roughness) * reflectance * u_ReflectionIntensity;
  // A soft sheen of the cloth's own colour towards the silhouette.
  vec3 sheen = s.albedo * pow(1.0 - nv, 3.0) * 0.3 * (u_SkyColor + u_RimColor * 0.3);
  return light + (ambient + reflection + sheen) * s.occlusion + s.emission;
}
