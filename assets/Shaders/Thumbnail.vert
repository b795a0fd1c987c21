#version 300 es
// Vertex stage of 3D card thumbnails.
#include "StandardVertex.glsl"
