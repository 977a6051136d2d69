/*
 * Holds a replaceable yes-or-no callback and asks it afresh on each call, so the answer can change
 * between two texture loads.
 */
#include "engine/material/Texture/ControllerPresence.h"

#include <utility>

namespace Tamber::Material {
namespace {

std::function<bool()>& InstalledQuery() {
    static std::function<bool()> query;
    return query;
}

}  // namespace

void SetControllerPresenceQuery(std::function<bool()> query) {
    InstalledQuery() = std::move(query);
}

bool IsControllerPresent() {
    const std::function<bool()>& query = InstalledQuery();
    // Calling an empty std::function throws, so emptiness is tested first.
    return query && query();
}

}  // namespace Tamber::Material
