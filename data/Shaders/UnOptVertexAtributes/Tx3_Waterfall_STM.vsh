// Waterfall vertex shader for instanced static meshes.
// Registers: c1 (1, 0.5, 0.99, 0.005), c5 fog range (start, end, 1/(end - 1)),
// c7.x registers per instance, c8-c11 view-projection, c12-c15 view,
// c16 the scroll offset of the first texture, c36 + 4 x slot (slots from 1) instance world matrices
// selected by a_Position.w.
void main() {
    int instance = 36 + int(a_Position.w + 0.5) * int(vc[7].x + 0.5);
    vec4 world = TransformByRegisters(vec4(a_Position.xyz, 1.0), instance);
    gl_Position = TransformByRegisters(world, 8);
    float depth = TransformByRegisters(world, 12).z;
    v_TexCoord0 = vec4(a_TexCoord0.xy + vc[16].xy, 0.0, 1.0);
    v_TexCoord1 = vec4(a_TexCoord0.xy, 0.0, 1.0);
    v_TexCoord2 = vec4(a_TexCoord0.xy * 2.0 + vc[16].xy * 0.5, 0.0, 1.0);
    v_Color0 = vec4(1.0, 1.0, 1.0, clamp((vc[5].y - depth) * vc[5].z, 0.0, 1.0));
}
