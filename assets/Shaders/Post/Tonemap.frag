#version 300 es
// The finished frame: the linear scene × exposure, highlights rolled off towards white,
// encoded to sRGB, with a little
// noise so the backdrop's gentle gradient shows no bands.
precision highp float;

#include "ColorSpace.glsl"

uniform sampler2D u_Scene;
uniform float u_Exposure;

in vec2 v_UV;

out vec4 fragColor;

// Highlights roll off by luminance, after Khronos' neutral tone mapper without its toe:
// anything darker than the knee (every pure primary, the authored backdrops) is left as
// it is, brighter light is compressed towards white.
vec3 CompressHighlights(vec3 color) {
  const float knee = 0.8;
  const float desaturation = 0.15;
  float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
  if (luminance <= knee) return color;
  float d = 1.0 - knee;
  float compressed = 1.0 - d * d / (luminance + d - knee);
  color *= compressed / luminance;
  float toWhite = 1.0 - 1.0 / (desaturation * (luminance - compressed) + 1.0);
  return mix(color, vec3(compressed), toWhite);
}

float Noise(vec2 pixel) { return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715)))); }

void main() {
  vec3 scene = texture(u_Scene, v_UV).rgb * u_Exposure;
  vec3 encoded = LinearToSrgb(CompressHighlights(scene));
  fragColor = vec4(encoded + (Noise(gl_FragCoord.xy) - 0.5) / 255.0, 1.0);
}
