// Shadow-caster vertex shader of swaying billboards: the world billboard's
// quad (see "Billboard.vso" for the registers; g_matWorldViewProj hold the
// light's view-projection while the shadow pass draws) with its wind push.
// Out: v_TexCoord0 uv for alpha-tested cut-outs, v_TexCoord1.x the
// light-space depth, as the shadow pixel shader reads them.
void main() {
    int slot = int(a_Color0.w + 0.5);
    vec4 offset = vc[g_v4World_Offset + slot];
    vec4 shape = vc[g_v4Scale_Pool + slot];
    vec4 uvPool = vc[g_v4UV_Pool + slot];
    vec2 corner = a_Position1.xy * shape.xy * vc[g_vBatchControl].xy;
    int windSlot = int(mod(a_Position.w + offset.w, 18.0));
    vec3 world = a_Position.xyz + offset.xyz + vc[g_vVecRight].xyz * corner.x + vc[g_vVecUp].xyz * corner.y +
                 vc[g_v4Wind_Offsets + windSlot].xyz * step(0.0, a_Position1.y);
    vec4 clip = TransformByRegisters(vec4(world, 1.0), g_matWorldViewProj);
    gl_Position = clip;
    v_TexCoord0 = vec4(a_TexCoord0.xy * uvPool.w + uvPool.xy, 0.0, 1.0);
    v_TexCoord1 = vec4(clip.z / max(clip.w, 1e-6), 0.0, 0.0, 1.0);
}
