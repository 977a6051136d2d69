/*
 * Checks the game's parameters before they reach the process base class.
 */
#include "main/application/GamePlaceholder.h"

#include "engine/core/Helpers/FatalError.h"
#include "main/application/DescGame.h"

namespace Tamber {
namespace {

const tbIParameters* RequireGameDesc(const tbIParameters* desc) {
    // The cast also yields null for a null desc, so that is refused too.
    if (dynamic_cast<const tbDescGame*>(desc) == nullptr) {
        ShowFatalError(L"Game Parameter Is Invalid");
    }
    return desc;
}

}  // namespace

tbGamePlaceholder::tbGamePlaceholder(const tbIParameters* desc) : tbProcess(RequireGameDesc(desc)) {}

}  // namespace Tamber
