// Unlit fade vertex shader: the unlit transform; the first element's scale
// value (c7.w) is the opacity, carried in v_Color0.a.
void main() {
    int instance = 36 + int(a_Position.w + 0.5) * int(vc[7].x + 0.5);
    vec4 world = TransformByRegisters(vec4(a_Position.xyz, 1.0), instance);
    gl_Position = TransformByRegisters(world, 8);
    v_TexCoord0 = vec4(a_TexCoord0.xy, 0.0, 1.0);
    v_Color0 = vec4(1.0, 1.0, 1.0, clamp(vc[7].w, 0.0, 1.0));
}
