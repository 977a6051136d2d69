#pragma once

#include <string>

namespace Tamber::Water {

struct tbWaterRecord;

// One water surface of a scene.
class tbIWater {
public:
    virtual ~tbIWater() = default;
    virtual const std::wstring& GetName() const = 0;
    // The scene's water record the water reads; never null.
    virtual tbWaterRecord* GetWaterData() const = 0;
};

}  // namespace Tamber::Water
