#pragma once

#include <memory>

#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/IProcess.h"

namespace Tamber {

// Makes one kind of object from its Desc. Registered with the root under a
// wide type name (ITamber::RegisterCreator), which owns it from then on.
template <class Made>
class tbICreator {
public:
    virtual ~tbICreator() = default;
    // The new object; the caller owns it. Null when nothing could be made.
    virtual std::unique_ptr<Made> Create(const tbIParameters& desc) = 0;
};

// The creator of a class constructed from a `const tbIParameters*`; the class
// checks that the Desc is of its own kind.
template <class Class>
class tbProcessCreator : public tbICreator<tbIProcess> {
public:
    std::unique_ptr<tbIProcess> Create(const tbIParameters& desc) override {
        return std::make_unique<Class>(&desc);
    }
};

}  // namespace Tamber
