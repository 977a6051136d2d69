// Mist vertex shader for instanced static meshes.
// Registers: c5 fog range, c7.x registers per instance, c8-c11
// view-projection, c12-c15 view, c16 the two drift offsets (x, -y),
// c17 (-22.1, -54, 1/44.2, 1/108): the mist sheet's offset and inverse size,
// which map object x and y onto the fade texture; c36 + 4 x slot (slots from 1) instance matrices.
void main() {
    int instance = 36 + int(a_Position.w + 0.5) * int(vc[7].x + 0.5);
    vec4 world = TransformByRegisters(vec4(a_Position.xyz, 1.0), instance);
    gl_Position = TransformByRegisters(world, 8);
    float depth = TransformByRegisters(world, 12).z;
    v_TexCoord0 = vec4(a_TexCoord0.xy + vc[16].xy, 0.0, 1.0);
    v_TexCoord1 = vec4(a_TexCoord0.xy - vc[16].xy * 0.5, 0.0, 1.0);
    v_TexCoord2 = vec4((a_Position.xy - vc[17].xy) * vc[17].zw, 0.0, 1.0);
    v_Color0 = vec4(1.0, 1.0, 1.0, clamp((vc[5].y - depth) * vc[5].z, 0.0, 1.0));
}
