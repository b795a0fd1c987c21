#version 300 es
// Vertex stage of the Backdrop pass: the full-screen triangle.
#include "Post/Fullscreen.glsl"
