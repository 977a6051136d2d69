#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Process/Creator.h"

namespace Tamber {

// The root's creator registry: one creator per wide type name, ordered by
// wide-character comparison.
class EntityFactory {
public:
    // Inserts the pair and returns true when the name is new; otherwise drops
    // `creator` and returns false (the first registration stays).
    bool Register(std::wstring_view type, std::unique_ptr<tbICreator<tbIProcess>> creator);
    // What the creator of `type` makes of the Desc; an unknown type is the
    // fatal "Creator Class Not Found In EntityFactory.Create".
    std::unique_ptr<tbIProcess> Create(std::wstring_view type, const tbIParameters& desc);
    bool IsRegistered(std::wstring_view type) const;
    // Deletes every creator.
    void Clear();
    std::size_t Size() const { return m_Creators.size(); }

private:
    std::map<std::wstring, std::unique_ptr<tbICreator<tbIProcess>>, std::less<>> m_Creators;
};

}  // namespace Tamber
