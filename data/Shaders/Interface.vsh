// Screen-space billboard vertex shader (the GUI's pictures): a quad whose
// top-left corner is at c36.xy and whose size is c46.xy, in back-buffer
// pixels, grown by a quarter pixel on every side. Reads the first slot of
// each constant range only. Registers: c1.y = 0.5, c3 the colour (the first
// texture's constant: the material's diffuse times the light's), c56 the
// texture offset u, v and (w) the texture scale, c66 = (1 / W, 1 / H, 2, -1).
// In: a_Position1 the corner offset (-0.5 or +0.5 each), a_TexCoord0 its uv.
void main() {
    vec2 corner = a_Position1.xy;
    float halfUnit = vc[1].y;
    float px = vc[36].x + (corner.x + halfUnit) * vc[46].x + halfUnit * corner.x;
    float py = vc[36].y + (corner.y + halfUnit) * vc[46].y + halfUnit * corner.y;
    float x = vc[66].z * px * vc[66].x + vc[66].w - halfUnit * vc[66].x;
    float y = vc[66].z * (1.0 - py * vc[66].y) + vc[66].w + halfUnit * vc[66].y;
    gl_Position = vec4(x, y, 0.0, 1.0);
    float s = vc[56].w;
    v_TexCoord0 = vec4(a_TexCoord0.x * s + vc[56].x, (1.0 - a_TexCoord0.y) * s - vc[56].y, 0.0, 1.0);
    v_Color0 = vec4(vc[3].rgb, 1.0);
}
