// Colour space helpers shared by the shaders. Lighting works in linear values; frames
// are stored sRGB-encoded, so every shader encodes its final colour with LinearToSrgb.

vec3 LinearToSrgb(vec3 linear) {
  vec3 c = clamp(linear, 0.0, 1.0);
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
