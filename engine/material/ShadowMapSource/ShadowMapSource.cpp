/*
 * Keeps the one pointer through which materials reach the scene's shadow. A do-nothing source
 * stands in while none is installed, so callers use the result without a null test.
 */
#include "engine/material/ShadowMapSource/IShadowMapSource.h"

namespace Tamber::Material {

namespace {

class tbNoShadowMapSource final : public tbIShadowMapSource {
public:
    int ApplyShadowMap(std::uintptr_t) override { return 1; }
    int RenderShadowLight(std::uintptr_t) override { return 1; }
    tbIShadowLight* GetShadowLight() override { return nullptr; }
};

// A function-local static is initialised on first use, so a call made during static initialisation
// still finds a valid pointer.
tbIShadowMapSource*& InstalledSource() {
    static tbIShadowMapSource* installed = nullptr;
    return installed;
}

}  // namespace

tbIShadowMapSource* GetShadowMapSource() {
    static tbNoShadowMapSource none;
    tbIShadowMapSource* installed = InstalledSource();
    return installed != nullptr ? installed : &none;
}

void SetShadowMapSource(tbIShadowMapSource* source) {
    InstalledSource() = source;
}

}  // namespace Tamber::Material
