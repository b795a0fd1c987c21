#version 300 es
// Vertex stage of the two-sided standard surface.
#include "StandardVertex.glsl"
