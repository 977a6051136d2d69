// Light-mapped vertex shader for instanced static meshes.
// Registers: g_vLightDir light direction, g_vAmbientColor ambient colour,
// g_vFogRange fog range, g_vBatchControl.x registers per instance,
// g_matWorldViewProj view-projection, g_matWorldView view, g_matLightMap the
// shadow light's matrix (world to light-map texture space), g_matInstances +
// 4 x (slot - 1) instance matrices.
void main() {
    int instance = g_matInstances - 4 + int(a_Position.w + 0.5) * int(vc[g_vBatchControl].x + 0.5);
    vec4 world = TransformByRegisters(vec4(a_Position.xyz, 1.0), instance);
    vec3 normal = normalize(TransformByRegisters(vec4(a_Normal.xyz, 0.0), instance).xyz);
    gl_Position = TransformByRegisters(world, g_matWorldViewProj);
    float depth = TransformByRegisters(world, g_matWorldView).z;
    vec4 lightMap = TransformByRegisters(world, g_matLightMap);
    float diffuse = clamp(dot(normal, normalize(vc[g_vLightDir].xyz)), 0.0, 1.0);
    v_TexCoord0 = vec4(a_TexCoord0.xy, 0.0, 1.0);
    v_TexCoord1 = lightMap;
    v_Color0 = vec4(vc[g_vAmbientColor].rgb + vec3(diffuse),
                    clamp((vc[g_vFogRange].y - depth) * vc[g_vFogRange].z, 0.0, 1.0));
}
