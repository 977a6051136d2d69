// Bumped, specular, cube-reflecting vertex shader: as the bumped shader,
// with the world-space reflection vector of the eye ray in v_TexCoord3.
void main() {
    int instance = g_matInstances - 4 + int(a_Position.w + 0.5) * int(vc[g_vBatchControl].x + 0.5);
    vec4 world = TransformByRegisters(vec4(a_Position.xyz, 1.0), instance);
    vec3 normal = normalize(TransformByRegisters(vec4(a_Normal.xyz, 0.0), instance).xyz);
    vec3 tangent = TransformByRegisters(vec4(a_Tangent.xyz, 0.0), instance).xyz;
    vec3 binormal = TransformByRegisters(vec4(a_Binormal.xyz, 0.0), instance).xyz;
    gl_Position = TransformByRegisters(world, g_matWorldViewProj);
    mat3 toTangent = transpose(mat3(tangent, binormal, normal));
    vec3 toEye = normalize(vc[g_vCameraPos].xyz - world.xyz);
    float depth = TransformByRegisters(world, g_matWorldView).z;
    v_TexCoord0 = vec4(a_TexCoord0.xy, 0.0, 1.0);
    v_TexCoord1 = vec4(toTangent * -normalize(vc[g_vLightDir].xyz), 0.0);
    v_TexCoord2 = vec4(toTangent * toEye, 0.0);
    v_TexCoord3 = vec4(reflect(-toEye, normal), 0.0);
    v_Color0 = vec4(1.0, 1.0, 1.0, clamp((vc[g_vFogRange].y - depth) * vc[g_vFogRange].z, 0.0, 1.0));
}
