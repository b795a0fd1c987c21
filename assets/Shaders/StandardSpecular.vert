#version 300 es
// Vertex stage of the standard surface.
#include "StandardVertex.glsl"
