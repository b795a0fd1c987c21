#version 300 es
// The studio backdrop a camera clears to: a vertical gradient from u_Bottom to u_Top
// (linear) with a soft pool of light behind the middle of the picture.
precision highp float;

uniform vec3 u_Top;
uniform vec3 u_Bottom;
uniform float u_Aspect;  // viewport width / height

in vec2 v_UV;

out vec4 fragColor;

void main() {
  vec3 color = mix(u_Bottom, u_Top, smoothstep(0.0, 1.0, v_UV.y));
  vec2 fromCentre = (v_UV - vec2(0.5, 0.55)) * vec2(u_Aspect, 1.0);
  float glow = exp(-dot(fromCentre, fromCentre) * 5.0);
  fragColor = vec4(color * (1.0 + 0.25 * glow), 1.0);
}
