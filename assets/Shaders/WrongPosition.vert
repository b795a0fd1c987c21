#version 300 es
// Vertex stage of the overlap warning look.
#include "StandardVertex.glsl"
