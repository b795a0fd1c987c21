#version 300 es
// First step of the blur: a quarter-size copy, each pixel the mean of four bilinear
// taps that together cover its 4 × 4 source pixels.
precision highp float;

uniform sampler2D u_Source;
uniform vec2 u_SourceTexel;

in vec2 v_UV;

out vec4 fragColor;

void main() {
  vec2 o = u_SourceTexel;
  fragColor = 0.25 * (texture(u_Source, v_UV + vec2(-o.x, -o.y)) + texture(u_Source, v_UV + vec2(o.x, -o.y)) +
                      texture(u_Source, v_UV + vec2(-o.x, o.y)) + texture(u_Source, v_UV + vec2(o.x, o.y)));
}
