// One triangle that covers the viewport. v_UV runs 0..1 across it, mapped through
// u_SourceRect (scale xy, offset zw) onto the part of the source a pass reads.
uniform vec4 u_SourceRect;

out vec2 v_UV;

void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_UV = corner * u_SourceRect.xy + u_SourceRect.zw;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
