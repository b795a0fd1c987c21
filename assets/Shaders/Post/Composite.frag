#version 300 es
// Puts a texture (the blurred picture) over the viewport as it is.
precision highp float;

uniform sampler2D u_Source;

in vec2 v_UV;

out vec4 fragColor;

void main() { fragColor = vec4(texture(u_Source, v_UV).rgb, 1.0); }
