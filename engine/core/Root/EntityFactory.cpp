/*
 * Maps type names to owned creators and forwards each creation to the one found.
 */
#include "engine/core/Root/EntityFactory.h"

#include "engine/core/Helpers/FatalError.h"

namespace Tamber {

bool EntityFactory::Register(std::wstring_view type, std::unique_ptr<tbICreator<tbIProcess>> creator) {
    if (creator == nullptr || m_Creators.find(type) != m_Creators.end()) {
        return false;
    }
    // The map's transparent comparison searches by view, so an owned key string is built only for
    // a new name.
    m_Creators.emplace(std::wstring(type), std::move(creator));
    return true;
}

std::unique_ptr<tbIProcess> EntityFactory::Create(std::wstring_view type, const tbIParameters& desc) {
    const auto found = m_Creators.find(type);
    if (found == m_Creators.end()) {
        ShowFatalError(L"Creator Class Not Found In EntityFactory.Create");
    }
    // A null from the creator is passed on, so callers must check for it.
    return found->second->Create(desc);
}

bool EntityFactory::IsRegistered(std::wstring_view type) const {
    return m_Creators.find(type) != m_Creators.end();
}

void EntityFactory::Clear() {
    m_Creators.clear();
}

}  // namespace Tamber
