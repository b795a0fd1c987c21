#version 300 es
// 3D thumbnails of dress parts on the strip cards.
#pragma shadows off
#define THUMBNAIL 1
#include "StandardSurface.glsl"
