#version 300 es
// Vertex stage of the BlurDownsample pass: the full-screen triangle.
#include "Post/Fullscreen.glsl"
