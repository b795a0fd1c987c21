#version 300 es
// Vertex stage of the plain lit look.
#include "StandardVertex.glsl"
