#pragma once

namespace Tamber::Light::LiSPSM {

// The root of the shadow library's classes: objects of the library can be
// released through a pointer to Base.
class Base {
public:
    Base() = default;
    Base(const Base&) = default;
    Base(Base&&) = default;
    Base& operator=(const Base&) = default;
    Base& operator=(Base&&) = default;
    virtual ~Base() = default;
};

}  // namespace Tamber::Light::LiSPSM
