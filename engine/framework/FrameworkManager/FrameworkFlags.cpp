/*
 * Holds two process-wide switches, both false at start; setters overwrite them and getters read
 * them, without any locking.
 */
#include "engine/framework/FrameworkManager/FrameworkFlags.h"

namespace Tamber::Framework {
namespace {

bool g_deviceChanging = false;
bool g_quit = false;

}  // namespace

void SetDeviceChanging(bool changing) {
    g_deviceChanging = changing;
}

bool IsDeviceChanging() {
    return g_deviceChanging;
}

void SetQuitFlag(bool quit) {
    g_quit = quit;
}

bool GetQuitFlag() {
    return g_quit;
}

}  // namespace Tamber::Framework
