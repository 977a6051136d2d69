#pragma once

#include <string>
#include <string_view>

#include "platform/math/Types.h"

namespace Tamber {
class tbIWorld;
struct tbProjectObject;
struct tbSceneRecord;
}  // namespace Tamber

namespace Tamber::ProceduralGardens {
struct tbTreeRecord;
}

namespace Tamber::Water {
struct tbWaterRecord;
}

namespace Tamber::Project {

// One scene project file as the level uses it, read whole when the project
// is made. Lookups, the world and the environment act on the file's first
// scene; on a project without scenes (no file, or one that failed to read)
// lookups answer null, getters the defaults of a record that was never
// read, and setters change nothing. Pointers it answers live as long as the
// project. Operations return 1 unless a result is named.
class tbIProject {
public:
    virtual ~tbIProject() = default;
    virtual const std::wstring& GetName() const = 0;
    // The first tree record of that exact name, or null.
    virtual const ProceduralGardens::tbTreeRecord* FindTree(std::wstring_view name) const = 0;
    // The first scene's water record, which a water made from it keeps and
    // reads every frame, or null.
    virtual Water::tbWaterRecord* GetWater() const = 0;
    // The first object record of that exact name, or null.
    virtual const tbProjectObject* FindObject(std::wstring_view name) const = 0;
    // The first scene's record (the event argument of its environment's
    // loading), or null.
    virtual tbSceneRecord* GetScene() const = 0;
    // The world of that name, made when there is none; the second name is
    // not used.
    virtual tbIWorld* BuildWorld(std::wstring_view worldName, std::wstring_view unused) = 0;
    // From now on the world is built without terrain, or without trees.
    virtual int DisableTerrain() = 0;
    virtual int DisableVegetation() = 0;

    // The light direction, which is also the sun's position.
    virtual int SetSunPosition(float x, float y, float z) = 0;
    virtual platform::math::Vec3 GetSunPosition() const = 0;
    // (r, g, b, 1) of the light colour.
    virtual platform::math::Vec4 GetSunColour() const = 0;
    virtual int SetSunColour(float r, float g, float b) = 0;
    // (r, g, b, 1) of the ambient colour.
    virtual platform::math::Vec4 GetEnvironmentColourA() const = 0;
    virtual int SetEnvironmentColourA(float r, float g, float b) = 0;
    // The fog range; its getter answers (near, far, 1 / (far - 1), 0).
    virtual int SetEnvironmentRange(float nearRange, float farRange) = 0;
    virtual platform::math::Vec4 GetEnvironmentRange() const = 0;
    // (r, g, b, 1) of the fog colour.
    virtual platform::math::Vec4 GetEnvironmentColourB() const = 0;
    virtual int SetEnvironmentColourB(float r, float g, float b) = 0;
    // (r, g, b, 1) of the extra colour.
    virtual platform::math::Vec4 GetEnvironmentColourC() const = 0;
    virtual int SetEnvironmentColourC(float r, float g, float b) = 0;
};

}  // namespace Tamber::Project
