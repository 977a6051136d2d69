// Light-mapped vertex shader for instanced static meshes.
// Registers: c2 light direction, c4 ambient colour, c5 fog range, c7.x
// registers per instance, c8-c11 view-projection, c12-c15 view, c21-c24 the
// shadow light's matrix (world to light-map texture space), c36 + 4 x slot (slots from 1) instance
// matrices.
void main() {
    int instance = 36 + int(a_Position.w + 0.5) * int(vc[7].x + 0.5);
    vec4 world = TransformByRegisters(vec4(a_Position.xyz, 1.0), instance);
    vec3 normal = normalize(TransformByRegisters(vec4(a_Normal.xyz, 0.0), instance).xyz);
    gl_Position = TransformByRegisters(world, 8);
    float depth = TransformByRegisters(world, 12).z;
    vec4 lightMap = TransformByRegisters(world, 21);
    float diffuse = clamp(dot(normal, normalize(vc[2].xyz)), 0.0, 1.0);
    v_TexCoord0 = vec4(a_TexCoord0.xy, 0.0, 1.0);
    v_TexCoord1 = lightMap;
    v_Color0 = vec4(vc[4].rgb + vec3(diffuse), clamp((vc[5].y - depth) * vc[5].z, 0.0, 1.0));
}
