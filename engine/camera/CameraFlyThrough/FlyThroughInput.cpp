/*
 * Keeps one program-wide source of fly-through controls, which the setter replaces and each read
 * calls afresh.
 */
#include "engine/camera/CameraFlyThrough/FlyThroughInput.h"

#include <utility>

namespace Tamber::Camera {
namespace {

tbFlyThroughInputSource& InstalledSource() {
    // A function-local static is built on first use, so a source can be installed even during
    // static initialisation.
    static tbFlyThroughInputSource source;
    return source;
}

}  // namespace

void SetFlyThroughInputSource(tbFlyThroughInputSource source) {
    InstalledSource() = std::move(source);
}

tbFlyThroughInput ReadFlyThroughInput() {
    const tbFlyThroughInputSource& source = InstalledSource();
    return source ? source() : tbFlyThroughInput{};
}

}  // namespace Tamber::Camera
