#version 300 es
// A preview sprite repeated "RepeatX" × "RepeatY" times across its quad (the pattern
// tile slider shows the chosen tiling this way), tinted by "_Color", with alpha.
#pragma shadows off
#pragma cull off
#pragma blend alpha
precision highp float;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float RepeatX;
uniform float RepeatY;

in vec2 v_UV;

out vec4 fragColor;

void main() {
  vec2 repeat = max(vec2(RepeatX, RepeatY), vec2(1e-3));
  vec4 texel = texture(_MainTex, fract(v_UV * repeat));
  fragColor = texel * _Color;
}
