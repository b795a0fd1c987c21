#version 300 es
// Sleeves and ribbons: the standard surface on both sides of the fabric.
#pragma cull off
#define TWO_SIDED 1
#include "StandardSurface.glsl"
