#pragma once

#include <string_view>

#include "platform/math/Types.h"

namespace Tamber {

class tbElement;
class tbIInstance;

// A named list of elements inside an instance; the group owns them. Main
// thread only.
class tbIGroup {
public:
    virtual ~tbIGroup() = default;

    virtual int GetElementCount() const = 0;
    // 1 at construction; derived kinds give it meaning.
    virtual int GetFlag() const = 0;
    virtual int SetFlag(int flag) = 0;
    // The instance the group belongs to (may be null).
    virtual tbIInstance* GetOwner() const = 0;
    // A new element owned by this group, appended (see tbElement's
    // constructor for the arguments); its element part is returned.
    virtual tbElement* CreateElement(std::wstring_view name, const platform::math::Vec3& offset,
                                     const platform::math::Vec3& yawPitchRoll, const platform::math::Box& box,
                                     const platform::math::Vec3& rotationDegrees) = 0;
    // The element at `index`, or null when the index is not below the count.
    virtual tbElement* GetElement(int index) const = 0;
    // Deletes every element; returns 1.
    virtual int DeleteElements() = 0;
};

}  // namespace Tamber
