#version 300 es
// The shadow map pass writes depth only.
precision mediump float;

out vec4 fragColor;

void main() { fragColor = vec4(1.0); }
