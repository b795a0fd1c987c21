#version 300 es
// Vertex stage of two-sided 3D card thumbnails.
#include "StandardVertex.glsl"
