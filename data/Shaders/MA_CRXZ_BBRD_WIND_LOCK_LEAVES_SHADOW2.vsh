// Leaf-cluster shadow-caster vertex shader: the quad placed as the
// leaf-cluster vertex shader places it (c16 and c17 then hold the light's
// axes), in the light's view-projection (c8-c11); uv in v_TexCoord0 for the
// cut-out and the light-space depth in v_TexCoord1.x.
void main() {
    int slot = 40 + 4 * int(a_Position.w + 0.5);
    vec4 centre = TransformByRegisters(vec4(a_Position.xyz, 1.0), slot);
    vec2 corner = a_TexCoord1.xy * vc[7].xy * a_Position1.x;
    vec4 world = vec4(centre.xyz + vc[16].xyz * corner.x + vc[17].xyz * corner.y, 1.0);
    vec4 clip = TransformByRegisters(world, 8);
    gl_Position = clip;
    v_TexCoord0 = vec4(a_TexCoord0.xy, 0.0, 1.0);
    v_TexCoord1 = vec4(clip.z / max(clip.w, 1e-6), 0.0, 0.0, 1.0);
}
