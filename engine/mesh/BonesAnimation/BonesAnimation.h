#pragma once

#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/BonesAnimation/BonesClip.h"
#include "engine/mesh/BonesAnimation/IBonesAnimation.h"

namespace Tamber {

// Asks for a "tbBonesAnimation": the clip's name and its file (a data name
// for the file manager).
struct tbDescBonesAnimation : tbDesc<tbDescBonesAnimation> {
    tbDescBonesAnimation() = default;
    tbDescBonesAnimation(std::wstring name, std::wstring fileName)
        : tbDesc(std::move(name)), fileName(std::move(fileName)) {}

    std::wstring fileName;
};

}  // namespace Tamber

namespace Tamber::Mesh {

// A bone-animation clip read whole from its file at construction; it never
// changes afterwards.
class tbBonesAnimation : public tbIBonesAnimation, public tbProcess, public tbEventManager {
public:
    // A null Desc, or one of another kind, is the fatal "BonesAnimation
    // constructor error". Reads the clip file through the file manager: a
    // file that does not open or is empty is fatal, "Unable to open bones
    // animation file <name>"; a file that ReadClipFile refuses is fatal,
    // "Bones animation did not load: <name>: <what is wrong>".
    explicit tbBonesAnimation(const tbIParameters* desc);
    // A clip from data already read (the tool's and the tests' clips).
    tbBonesAnimation(const tbDescBonesAnimation& desc, tbBonesClipData clip);
    // Fires Events::kShutdown on its own event manager.
    ~tbBonesAnimation() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    float GetLength() const override { return m_Clip.length; }

    const std::wstring& GetFileName() const { return m_FileName; }
    std::int32_t GetHeaderValue() const { return m_Clip.headerValue; }
    const std::vector<tbBonesChannel>& GetChannels() const { return m_Clip.channels; }
    // The first channel whose bone name equals `name` exactly, or null.
    const tbBonesChannel* FindChannel(std::string_view name) const;
    // The same, for the rig, which points the channel at the frame it poses.
    tbBonesChannel* FindChannel(std::string_view name);

    // Samples `channel` at clip time `time` into `channel.bone` (which must be
    // set). Each kind with keys is taken at its own loop period: the
    // remainder of `time` by the time of its last key, or simply the first
    // key when that time is 0. It interpolates between the key before and
    // the first key after that time (the first key alone before it),
    // linearly for scale and position, spherically for the rotation. The
    // bone's current values become the sampled ones, or the rest values for
    // a kind without keys; its local pose becomes Scaling x the rotation of
    // (x, y, z, -w) x Translation, the rest translation standing in for
    // missing position keys. A channel without any keys leaves the local
    // pose as it was.
    static void SampleKeys(const tbBonesChannel& channel, float time);

private:
    // Reads the Desc's file (see the public constructor).
    explicit tbBonesAnimation(const tbDescBonesAnimation& desc);

    std::wstring m_FileName;
    tbBonesClipData m_Clip;
};

}  // namespace Tamber::Mesh
