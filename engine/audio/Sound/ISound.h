#pragma once

#include "engine/core/Entity/IEntity.h"

namespace Tamber::Audio {

class tbISoundData;

// One group of a sound: one wave file's sound data.
class tbISoundGroup {
public:
    virtual ~tbISoundGroup() = default;
    // Not owned: the manager's sound-data list holds it.
    virtual tbISoundData* GetSoundData() const = 0;
};

// A sound: a resource of one or more wave files, placed in scenes as sound
// instances (tbIEntity), each with one group of elements per wave file.
class tbISound : public tbIEntity {
public:
    // The group at `index`, or null past the last.
    virtual tbISoundGroup* GetGroup(int index) const = 0;
};

}  // namespace Tamber::Audio
