// What the renderer sets for every draw: the object's and the camera's transforms.
uniform mat4 u_ObjectToWorld;
uniform mat3 u_NormalToWorld;
uniform mat4 u_ViewProjection;
uniform vec3 u_CameraPosition;
