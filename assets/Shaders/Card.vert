#version 300 es
// Vertex stage of card faces.
#include "StandardVertex.glsl"
