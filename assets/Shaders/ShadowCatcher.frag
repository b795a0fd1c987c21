#version 300 es
// The studio floor: invisible except for the key light's soft shadow (and "_Color"'s
// alpha of contact darkening towards its centre), blended over the backdrop.
#pragma shadows off
#pragma blend alpha
#pragma zwrite off
precision highp float;

#include "StudioLight.glsl"

uniform vec4 _Color;

in vec3 v_WorldPosition;
in vec2 v_MapUV;
in vec4 v_ShadowPosition;

out vec4 fragColor;

void main() {
  float fromCentre = length(v_MapUV * 2.0 - 1.0);
  float edgeFade = 1.0 - smoothstep(0.55, 1.0, fromCentre);
  float shadow = 1.0 - KeyShadow(v_ShadowPosition);
  float contact = _Color.a * (1.0 - smoothstep(0.0, 0.45, fromCentre));
  fragColor = vec4(_Color.rgb, clamp(shadow + contact, 0.0, 1.0) * edgeFade);
}
