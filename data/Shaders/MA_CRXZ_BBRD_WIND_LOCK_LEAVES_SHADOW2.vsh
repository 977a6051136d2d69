// Leaf-cluster shadow-caster vertex shader: the quad placed as the
// leaf-cluster vertex shader places it (g_vVecRight and g_vVecUp then hold
// the light's axes), in the light's view-projection (g_matWorldViewProj); uv
// in v_TexCoord0 for the cut-out and the light-space depth in v_TexCoord1.x.
void main() {
    int slot = g_matInstances + 4 * int(a_Position.w + 0.5);
    vec4 centre = TransformByRegisters(vec4(a_Position.xyz, 1.0), slot);
    vec2 corner = a_TexCoord1.xy * vc[g_vBatchControl].xy * a_Position1.x;
    vec4 world = vec4(centre.xyz + vc[g_vVecRight].xyz * corner.x + vc[g_vVecUp].xyz * corner.y, 1.0);
    vec4 clip = TransformByRegisters(world, g_matWorldViewProj);
    gl_Position = clip;
    v_TexCoord0 = vec4(a_TexCoord0.xy, 0.0, 1.0);
    v_TexCoord1 = vec4(clip.z / max(clip.w, 1e-6), 0.0, 0.0, 1.0);
}
