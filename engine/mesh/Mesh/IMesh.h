#pragma once

#include "engine/core/Entity/IEntity.h"

namespace Tamber {

class tbIMeshGroup;

// A drawable entity: its instances, a draw distance and a list of groups.
class tbIMesh : public tbIEntity {
public:
    // 0 means no limit.
    virtual float GetDrawDistance() const = 0;
    // Returns 1.
    virtual int SetDrawDistance(float distance) = 0;
    virtual int GetMeshGroupCount() const = 0;
    // The group at `index`; callers stay below the count. Owned by the mesh.
    virtual tbIMeshGroup* GetMeshGroup(int index) const = 0;
    // That of the first group's mesh data; null without groups or data.
    const std::uint32_t* GetModelBlock() const override;
};

}  // namespace Tamber
