#version 300 es
// Line bands: "_Color" × "_MainTex" along the line, unlit, seen from both sides.
#pragma shadows off
#pragma cull off
#pragma blend alpha
precision highp float;

uniform vec4 _Color;
uniform sampler2D _MainTex;

in vec2 v_UV;

out vec4 fragColor;

void main() { fragColor = texture(_MainTex, v_UV) * _Color; }
