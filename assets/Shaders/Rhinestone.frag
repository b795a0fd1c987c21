#version 300 es
// A cut gem: its body colour "_BaseColor" seen through the stone (the environment
// refracted, a little apart per channel for fire), sharp reflections on every facet,
// and glints where a facet turns a light straight at the viewer.
precision highp float;

#include "StudioLight.glsl"

uniform vec4 _BaseColor;
uniform vec4 _Color;  // the selection blink tints the stone through this
uniform float _Glossiness;

in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec4 v_ShadowPosition;

out vec4 fragColor;

float Glint(vec3 n, vec3 v, vec3 l) { return pow(max(dot(reflect(-v, n), l), 0.0), 180.0); }

void main() {
  vec3 n = normalize(v_Normal);
  vec3 v = normalize(u_CameraPosition - v_WorldPosition);
  float roughness = clamp(1.0 - _Glossiness, 0.03, 1.0);
  vec3 body = _BaseColor.rgb * _Color.rgb;
  vec3 inside = vec3(StudioEnvironment(refract(-v, n, 1.0 / 2.40), 0.6).r,
                     StudioEnvironment(refract(-v, n, 1.0 / 2.42), 0.6).g,
                     StudioEnvironment(refract(-v, n, 1.0 / 2.45), 0.6).b);
  float nv = max(dot(n, v), 0.0);
  vec3 reflectance = FresnelSchlick(vec3(0.17), nv);
  vec3 reflection = StudioEnvironment(reflect(-v, n), roughness) * reflectance * u_ReflectionIntensity;
  vec3 glints = (u_KeyColor * Glint(n, v, u_KeyDirection) + u_FillColor * Glint(n, v, u_FillDirection) +
                 u_RimColor * Glint(n, v, u_RimDirection)) * 6.0;
  vec3 direct = body * 0.35 * (u_KeyColor * SoftDiffuse(n, u_KeyDirection) + u_FillColor * SoftDiffuse(n, u_FillDirection));
  fragColor = vec4(body * inside * 0.8 + direct + reflection + glints, 1.0);
}
