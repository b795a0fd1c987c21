#version 300 es
// Vertex stage of the shadow-catching floor.
#include "StandardVertex.glsl"
