#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber {
class tbILoft;
class tbIMeshGroup;
class tbInstance;
namespace Spline {
class tb2DSplineDesc;
}
}  // namespace Tamber

namespace Tamber::Mesh {

// The engine's generic road-like track: an opening loft and ten section
// lofts built from an options file and five spline files, presented as one
// mesh. Most operations are those of the first section loft; a track that
// was refused (its input did not hold what the builder needs) has no lofts,
// and those operations answer 0 or null. Main thread only.
class tbITrack {
public:
    virtual ~tbITrack() = default;

    virtual const std::wstring& GetName() const = 0;
    virtual int GetInstanceCount() const = 0;
    virtual tbInstance* FindInstance(std::wstring_view name) const = 0;
    virtual tbInstance* GetInstance(int index) const = 0;
    // One instance on every loft, the opening loft's first, each named the
    // given name, a blank and the loft's name, appended to `instances`.
    // Returns 1.
    virtual int CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               std::vector<tbInstance*>& instances) = 0;
    virtual int DeleteInstance(tbInstance* instance) = 0;
    virtual float GetDrawDistance() const = 0;
    virtual int SetDrawDistance(float distance) = 0;
    virtual int GetMeshGroupCount() const = 0;
    virtual tbIMeshGroup* GetMeshGroup(int index) const = 0;
    // One record per section (its path spline and main profiles).
    virtual const std::vector<Spline::tb2DSplineDesc*>& Get2DSplineDescs() const = 0;
    // The section lofts in build order (the opening loft is not among them).
    virtual const std::vector<tbILoft*>& GetLofts() const = 0;
};

}  // namespace Tamber::Mesh
