#pragma once

#include "engine/light/LiSPSM/Base.h"

namespace Tamber::Light::LiSPSM {

// A value of T that the library shares through reference-counted pointers
// (std::shared_ptr): it keeps T's members and derives from Base, so a shared
// value is released like any other object of the library.
template <typename T>
class MakeSmartPointerCompatible : public T, public Base {
public:
    explicit MakeSmartPointerCompatible(const T& value) : T(value) {}
};

}  // namespace Tamber::Light::LiSPSM
