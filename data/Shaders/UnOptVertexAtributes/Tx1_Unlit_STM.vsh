// Unlit vertex shader for instanced static meshes.
// Registers: c7 (registers per instance, then the first element's texture
// offset u, v and scale), c8-c11 view-projection, c36 + 4 x slot the
// instance's world matrix (slot = position w, 1 to 14).
void main() {
    int instance = 36 + int(a_Position.w + 0.5) * int(vc[7].x + 0.5);
    vec4 world = TransformByRegisters(vec4(a_Position.xyz, 1.0), instance);
    gl_Position = TransformByRegisters(world, 8);
    v_TexCoord0 = vec4(a_TexCoord0.xy * vc[7].w + vc[7].yz, 0.0, 1.0);
    v_Color0 = vec4(1.0);
}
