#pragma once

#include <string>

namespace Tamber::Water {

// The manager of the water surfaces and their reflection and refraction passes, as the application shell
// drives it. Every operation returns 1.
class tbIWaterManager {
public:
    virtual ~tbIWaterManager() = default;
    virtual const std::wstring& GetName() const = 0;
    virtual int Initialize() = 0;
    // The manager's share of the frame's update (the global bus's
    // Events::kManagersUpdate).
    virtual int Update() = 0;
    // The manager's share of the frame's render (the global bus's
    // Events::kManagersRender).
    virtual int Render() = 0;
    // Drops everything the manager made (the global bus's 64).
    virtual int Reset() = 0;
    // Drops everything; the manager's owner destroys it afterwards.
    virtual int Shutdown() = 0;
};

}  // namespace Tamber::Water
