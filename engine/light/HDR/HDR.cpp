/*
 * Passes events from an outside event manager on to the HDR object's own one, where its
 * subscribers listen. RegisterEvents makes the link, and each handler then fires one event and
 * returns 1.
 */
#include "engine/light/HDR/HDR.h"

#include "engine/core/Parameters/IParameters.h"

namespace Tamber::Light {

namespace {

struct tbDescHDR : tbDesc<tbDescHDR> {
    using tbDesc::tbDesc;
};

const tbIParameters* HDRDesc() {
    // Static, so the record exists before the tbProcess base is built from it and the pointer
    // stays valid afterwards.
    static const tbDescHDR desc(L"HDR");
    return &desc;
}

}  // namespace

tbHDR::tbHDR() : tbProcess(HDRDesc()) {}

tbHDR::~tbHDR() = default;

// Unlike the other handlers, this fires a different event from the one it is subscribed to.
int tbHDR::Update(std::uintptr_t) {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbHDR::BeginScene(std::uintptr_t) {
    Fire(Events::kHdrSceneBegin);
    return 1;
}

int tbHDR::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbHDR::Reset(std::uintptr_t) {
    Fire(Events::kReset);
    return 1;
}

int tbHDR::LoadEffect() {
    return 1;
}

int tbHDR::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbHDR::Update), this);
    eventManager->Subscribe(Events::kHdrSceneBegin, MakeDelegate(this, &tbHDR::BeginScene), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbHDR::Render), this);
    eventManager->Subscribe(Events::kReset, MakeDelegate(this, &tbHDR::Reset), this);
    return 1;
}

}  // namespace Tamber::Light
