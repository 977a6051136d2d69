// Unlit fade vertex shader: the unlit transform; the first element's scale
// value (g_vBatchControl.w) is the opacity, carried in v_Color0.a.
void main() {
    int instance = g_matInstances - 4 + int(a_Position.w + 0.5) * int(vc[g_vBatchControl].x + 0.5);
    vec4 world = TransformByRegisters(vec4(a_Position.xyz, 1.0), instance);
    gl_Position = TransformByRegisters(world, g_matWorldViewProj);
    v_TexCoord0 = vec4(a_TexCoord0.xy, 0.0, 1.0);
    v_Color0 = vec4(1.0, 1.0, 1.0, clamp(vc[g_vBatchControl].w, 0.0, 1.0));
}
