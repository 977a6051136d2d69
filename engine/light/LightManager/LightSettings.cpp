/*
 * Turns environment variables into the light module's switches and keeps the callback that answers
 * whether a debug key is held. Each switch is read with the struct's own default as its fallback,
 * so an unset or misspelt variable changes nothing. The dump folder is made on request, not at
 * start-up.
 */
#include "engine/light/LightManager/LightSettings.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/os/Paths.h"
#include "platform/os/Text.h"

namespace Tamber::Light {

namespace {

// The switch's value, or `fallback` when it is unset or unrecognised.
bool ReadSwitch(const char* name, bool fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return fallback;
    }
    const std::wstring text = platform::os::AsciiLower(platform::os::FromUtf8(value));
    if (text == L"0" || text == L"off" || text == L"false" || text == L"no") {
        return false;
    }
    if (text == L"1" || text == L"on" || text == L"true" || text == L"yes") {
        return true;
    }
    return fallback;
}

// A function-local static is built on first use, so the setter and the reader share one callback
// whatever the order of static initialisation.
std::function<bool(int)>& KeyQuery() {
    static std::function<bool(int)> query;
    return query;
}

}  // namespace

tbLightSettings ReadLightSettings() {
    tbLightSettings settings;
    settings.shadows = ReadSwitch("WHIRLCREST_SHADOWS", settings.shadows);
    settings.hdr = ReadSwitch("WHIRLCREST_HDR", settings.hdr);
    settings.debugDumps = ReadSwitch("WHIRLCREST_DEBUG_DUMPS", settings.debugDumps);
    return settings;
}

void SetDebugKeyQuery(std::function<bool(int virtualKey)> query) {
    KeyQuery() = std::move(query);
}

bool IsDebugKeyHeld(int virtualKey) {
    // Calling an empty std::function throws std::bad_function_call, so its presence is tested
    // first.
    return KeyQuery() && KeyQuery()(virtualKey);
}

std::filesystem::path DebugDumpFolder() {
    std::filesystem::path folder = platform::os::SaveFolder() / "debug";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? std::filesystem::path() : folder;
}

}  // namespace Tamber::Light
