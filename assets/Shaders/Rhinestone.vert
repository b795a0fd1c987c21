#version 300 es
// Vertex stage of gems.
#include "StandardVertex.glsl"
