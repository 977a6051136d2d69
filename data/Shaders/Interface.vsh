// Screen-space billboard vertex shader (the GUI's pictures): a quad whose
// top-left corner is at g_v4World_Offset.xy and whose size is
// g_v4Scale_Pool.xy, in back-buffer pixels, grown by a quarter pixel on every
// side. Reads the first slot of each constant range only. Registers:
// g_vConstants.y = 0.5, g_vTextureConstant the colour (the first texture's
// constant: the material's diffuse times the light's), g_v4UV_Pool the
// texture offset u, v and (w) the texture scale, g_vScreenScale =
// (1 / W, 1 / H, 2, -1).
// In: a_Position1 the corner offset (-0.5 or +0.5 each), a_TexCoord0 its uv.
void main() {
    vec2 corner = a_Position1.xy;
    float halfUnit = vc[g_vConstants].y;
    float px = vc[g_v4World_Offset].x + (corner.x + halfUnit) * vc[g_v4Scale_Pool].x + halfUnit * corner.x;
    float py = vc[g_v4World_Offset].y + (corner.y + halfUnit) * vc[g_v4Scale_Pool].y + halfUnit * corner.y;
    float x = vc[g_vScreenScale].z * px * vc[g_vScreenScale].x + vc[g_vScreenScale].w -
              halfUnit * vc[g_vScreenScale].x;
    float y = vc[g_vScreenScale].z * (1.0 - py * vc[g_vScreenScale].y) + vc[g_vScreenScale].w +
              halfUnit * vc[g_vScreenScale].y;
    gl_Position = vec4(x, y, 0.0, 1.0);
    float s = vc[g_v4UV_Pool].w;
    v_TexCoord0 =
        vec4(a_TexCoord0.x * s + vc[g_v4UV_Pool].x, (1.0 - a_TexCoord0.y) * s - vc[g_v4UV_Pool].y, 0.0, 1.0);
    v_Color0 = vec4(vc[g_vTextureConstant].rgb, 1.0);
}
