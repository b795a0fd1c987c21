#version 300 es
// The interface is blended in sRGB, as it was authored: colour textures, decoded to
// linear when sampled, are encoded back before the vertex colour tints them.
precision mediump float;

#include "ColorSpace.glsl"

uniform sampler2D u_Texture;

in vec2 v_TexCoord;
in vec4 v_Color;

out vec4 fragColor;

void main() {
  vec4 texel = texture(u_Texture, v_TexCoord);
  fragColor = vec4(LinearToSrgb(texel.rgb), texel.a) * v_Color;
}
