#pragma once

#include <cstdint>

#include "platform/math/Types.h"

namespace Tamber::Material {

// A light that renders the scene's dynamic shadow and offers the matrix that
// maps into its shadow map. Nothing in the engine makes one yet: every caller
// of GetShadowLight tolerates none.
class tbIShadowLight {
public:
    virtual ~tbIShadowLight() = default;
    virtual const platform::math::Matrix& GetMatrix() const = 0;
    // Draws what the shadow light draws; returns 1.
    virtual int Render() { return 1; }
};

// What materials and shaders need of the scene's shadow: shadow receivers
// and casters subscribe ApplyShadowMap and RenderShadowLight to their
// Events::kRender, and the "LightMap Vertex Shader" reads the shadow light.
// The light manager (engine/light, a layer above this one) is the source.
class tbIShadowMapSource {
public:
    virtual ~tbIShadowMapSource() = default;
    // Binds the shadow map (a 1x1 white texture when there is none, so that
    // a receiver is lit and never reads a stale texture) to the material
    // manager's next free stage, then the static shadow map to the stage
    // after it with its matrix in c120-c123. 0 when the stage's filters
    // cannot be set (the next free stage is then unchanged).
    virtual int ApplyShadowMap(std::uintptr_t argument) = 0;
    // Renders the shadow light; nothing when there is none. Returns 1.
    virtual int RenderShadowLight(std::uintptr_t argument) = 0;
    // The shadow light, or null when there is none (always, so far).
    virtual tbIShadowLight* GetShadowLight() = 0;
};

// The source the materials talk to. Never null: without one installed (a
// module's tests), a source with no shadow map and no shadow light answers.
tbIShadowMapSource* GetShadowMapSource();

// Installs a source (null: none). Not owned; whoever installs one uninstalls
// it before it goes.
void SetShadowMapSource(tbIShadowMapSource* source);

}  // namespace Tamber::Material
