# The HDR lighting effect. Parameters live in pixel registers c0..c25; every
# technique is one pass of a pixel shader over the pre-transformed full-target
# quad (texture coordinates in v_TexCoord0).
include HDRCommon.glsl

vector2 g_avSampleOffsets[16] c0
vector  g_avSampleWeights[16] c8
float   g_fMiddleGray c24.x
float   g_fElapsedTime c24.y
float   g_fBloomScale c24.z
float   g_fStarScale c24.w
bool    g_bEnableBlueShift c25.x
bool    g_bEnableToneMap c25.y
# Kept for the scene's own use; no pass reads them.
matrix  g_mProjection
vector  g_avLightPositionView[2]
vector  g_avLightIntensity[2]

technique DownScale4x4
pass none DownScale4x4.psh
technique DownScale2x2
pass none DownScale2x2.psh
technique SampleAvgLum
pass none SampleAvgLum.psh
technique ResampleAvgLum
pass none ResampleAvgLum.psh
technique ResampleAvgLumExp
pass none ResampleAvgLumExp.psh
technique CalculateAdaptedLum
pass none CalculateAdaptedLum.psh
technique BrightPassFilter
pass none BrightPassFilter.psh
technique GaussBlur5x5
pass none GaussBlur5x5.psh
technique Bloom
pass none Bloom.psh
technique Star
pass none Star.psh
technique MergeTextures_1
pass none MergeTextures.psh
technique MergeTextures_2
pass none MergeTextures.psh
technique MergeTextures_3
pass none MergeTextures.psh
technique MergeTextures_4
pass none MergeTextures.psh
technique MergeTextures_5
pass none MergeTextures.psh
technique MergeTextures_6
pass none MergeTextures.psh
technique MergeTextures_7
pass none MergeTextures.psh
technique MergeTextures_8
pass none MergeTextures.psh
technique FinalScenePass
pass none FinalScenePass.psh
