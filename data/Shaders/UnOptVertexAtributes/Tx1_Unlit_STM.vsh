// Unlit vertex shader for instanced static meshes.
// Registers: g_vBatchControl (registers per instance, then the first
// element's texture offset u, v and scale), g_matWorldViewProj
// view-projection, g_matInstances + 4 x (slot - 1) the instance's world
// matrix (slot = position w, 1 to 14).
void main() {
    int instance = g_matInstances - 4 + int(a_Position.w + 0.5) * int(vc[g_vBatchControl].x + 0.5);
    vec4 world = TransformByRegisters(vec4(a_Position.xyz, 1.0), instance);
    gl_Position = TransformByRegisters(world, g_matWorldViewProj);
    v_TexCoord0 = vec4(a_TexCoord0.xy * vc[g_vBatchControl].w + vc[g_vBatchControl].yz, 0.0, 1.0);
    v_Color0 = vec4(1.0);
}
