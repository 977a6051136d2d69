// Shared by every pass of HDRLighting.fx: the first two samplers and the
// parameters in the registers the effect file gives them.
uniform sampler2D s0;
uniform sampler2D s1;
vec2 SampleOffset(int i) {
    vec4 pair = pc[i / 2];
    return (i % 2) == 0 ? pair.xy : pair.zw;
}
vec4 SampleWeight(int i) {
    return pc[8 + i];
}
#define g_fMiddleGray (pc[24].x)
#define g_fElapsedTime (pc[24].y)
#define g_fBloomScale (pc[24].z)
#define g_fStarScale (pc[24].w)
#define g_bEnableBlueShift (pc[25].x > 0.5)
#define g_bEnableToneMap (pc[25].y > 0.5)

const vec3 LUMINANCE_VECTOR = vec3(0.2125, 0.7154, 0.0721);
// Luminance above this (after scaling to the middle grey) feeds the glare.
const float BRIGHT_PASS_THRESHOLD = 5.0;
const float BRIGHT_PASS_OFFSET = 10.0;
// Keeps log() away from zero on black pixels.
const float LUMINANCE_DELTA = 0.0001;
