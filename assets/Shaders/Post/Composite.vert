#version 300 es
// Vertex stage of the Composite pass: the full-screen triangle.
#include "Post/Fullscreen.glsl"
