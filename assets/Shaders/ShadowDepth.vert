#version 300 es
// The shadow map pass: positions as the key light sees them (u_ViewProjection is the light's).
#include "Engine.glsl"

in vec3 a_Position;

void main() { gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0)); }
