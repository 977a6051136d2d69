// Waterfall vertex shader for instanced static meshes.
// Registers: g_vConstants (1, 0.5, 0.99, 0.005), g_vFogRange fog range
// (start, end, 1/(end - 1)), g_vBatchControl.x registers per instance,
// g_matWorldViewProj view-projection, g_matWorldView view, g_vScroll the
// scroll offset of the first texture, g_matInstances + 4 x (slot - 1)
// instance world matrices selected by a_Position.w.
void main() {
    int instance = g_matInstances - 4 + int(a_Position.w + 0.5) * int(vc[g_vBatchControl].x + 0.5);
    vec4 world = TransformByRegisters(vec4(a_Position.xyz, 1.0), instance);
    gl_Position = TransformByRegisters(world, g_matWorldViewProj);
    float depth = TransformByRegisters(world, g_matWorldView).z;
    v_TexCoord0 = vec4(a_TexCoord0.xy + vc[g_vScroll].xy, 0.0, 1.0);
    v_TexCoord1 = vec4(a_TexCoord0.xy, 0.0, 1.0);
    v_TexCoord2 = vec4(a_TexCoord0.xy * 2.0 + vc[g_vScroll].xy * 0.5, 0.0, 1.0);
    v_Color0 = vec4(1.0, 1.0, 1.0, clamp((vc[g_vFogRange].y - depth) * vc[g_vFogRange].z, 0.0, 1.0));
}
