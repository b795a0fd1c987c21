#version 300 es
// Vertex stage of the Tonemap pass: the full-screen triangle.
#include "Post/Fullscreen.glsl"
