/*
 * Constructs two named event-manager processes, passing the Desc through a shared null check
 * before its name is read.
 */
#include "engine/core/Process/World.h"

#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Parameters/IParameters.h"

namespace Tamber {
namespace {

const std::wstring& NameOrFatal(const tbIParameters* desc, const wchar_t* message) {
    if (desc == nullptr) {
        ShowFatalError(message);
    }
    return desc->GetName();
}

}  // namespace

// The tbProcess base is default-constructed and its own name stays empty; the GetName override
// answers from this class's m_Name.
tbWorld::tbWorld(const tbIParameters* desc) : m_Name(NameOrFatal(desc, L"World constructor error")) {}

tbProcessEventManager::tbProcessEventManager(const tbIParameters* desc)
    : m_Name(NameOrFatal(desc, L"ProcessEventManager constructor error")) {}

}  // namespace Tamber
