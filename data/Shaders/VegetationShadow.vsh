// Wood shadow-caster vertex shader: the ring vertex placed as the wood vertex
// shader places it, in the light's view-projection (g_matWorldViewProj while
// the shadow pass draws); uv in v_TexCoord0 and the light-space depth in
// v_TexCoord1.x for the shadow pixel shader.
void main() {
    vec3 forward = a_Tangent.xyz;
    vec3 up = a_Binormal.xyz;
    vec3 side = cross(forward, up);
    int slot = g_matInstances + 4 * int(a_Position.z + 0.5);
    vec3 local = a_Position1.xyz + side * a_Position.x + up * a_Position.y;
    vec4 clip = TransformByRegisters(TransformByRegisters(vec4(local, 1.0), slot), g_matWorldViewProj);
    gl_Position = clip;
    v_TexCoord0 = vec4(a_TexCoord0.xy, 0.0, 1.0);
    v_TexCoord1 = vec4(clip.z / max(clip.w, 1e-6), 0.0, 0.0, 1.0);
}
