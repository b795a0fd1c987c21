#version 300 es
// Vertex stage of the Blur pass: the full-screen triangle.
#include "Post/Fullscreen.glsl"
