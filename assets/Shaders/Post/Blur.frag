#version 300 es
// One blur pass: the mean of four diagonal taps u_Offset texels away.
precision highp float;

uniform sampler2D u_Source;
uniform vec2 u_SourceTexel;
uniform float u_Offset;

in vec2 v_UV;

out vec4 fragColor;

void main() {
  vec2 o = u_SourceTexel * u_Offset;
  fragColor = 0.25 * (texture(u_Source, v_UV + vec2(-o.x, -o.y)) + texture(u_Source, v_UV + vec2(o.x, -o.y)) +
                      texture(u_Source, v_UV + vec2(-o.x, o.y)) + texture(u_Source, v_UV + vec2(o.x, o.y)));
}
