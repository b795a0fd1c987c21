#version 300 es
// 3D thumbnails of sleeves and ribbons, seen from both sides.
#pragma shadows off
#pragma cull off
#define THUMBNAIL 1
#define TWO_SIDED 1
#include "StandardSurface.glsl"
