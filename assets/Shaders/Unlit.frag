#version 300 es
// A flat colour "_Color" × "_MainTex", unaffected by light: card frames and markers.
#pragma shadows off
#pragma cull off
precision highp float;

uniform vec4 _Color;
uniform sampler2D _MainTex;

in vec2 v_UV;

out vec4 fragColor;

void main() {
  vec4 texel = texture(_MainTex, v_UV);
  fragColor = vec4(_Color.rgb * texel.rgb, 1.0);
}
