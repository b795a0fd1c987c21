#version 300 es
// Dress tops, bottoms, belts and ribbons: the standard surface, front faces only.
#include "StandardSurface.glsl"
