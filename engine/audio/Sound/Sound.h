#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Sound/ISound.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbIParameters;
}

namespace Tamber::Audio {

class tbSoundData;
class tbSoundInstance;

// A sound, made by the "tbSound" creator from a tbDescSound. Building it
// makes (or reuses) the sound data "F SD" of every wave file F and
// subscribes one group update per file on its own event manager. Instances
// that the scene updates report here (OnInstanceUpdate); the first report of
// a frame activates the sound's entry on the audio manager, whose update then
// runs the group updates once for all reporting instances.
class tbSound : public tbISound, public tbProcess, public tbEventManager {
public:
    // One group of a sound.
    class tbSoundGroup : public tbISoundGroup {
    public:
        tbSoundGroup(tbSoundData* data, int flag) : m_Data(data), m_Flag(flag) {}
        tbISoundData* GetSoundData() const override;
        tbSoundData* GetData() const { return m_Data; }
        int GetFlag() const { return m_Flag; }

    private:
        tbSoundData* m_Data;
        int m_Flag;
    };

    // A null Desc (or one of another kind) is fatal: "Sound constructor error".
    explicit tbSound(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager; each group's sound
    // data goes with its last group when it carries the sound's context; the
    // instances go.
    ~tbSound() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetInstanceCount() const override;
    tbInstance* FindInstance(std::wstring_view name) const override;
    tbInstance* GetInstance(int index) const override;
    // An enabled instance with one group (and one element) per wave file,
    // reporting to this sound whenever a scene updates it. `count` is unused.
    tbInstance* CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                               const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                               int count) override;
    int DeleteInstance(tbInstance* instance) override;
    tbISoundGroup* GetGroup(int index) const override;

    // Subscribes UpdateGroup(index) on `eventManager`; returns 1.
    int RegisterGroupUpdate(tbIEventManager* eventManager, int index);
    // The mask-2 handler on an instance's own event manager; `argument` is
    // the tbSoundInstance. Returns 1.
    int OnInstanceUpdate(std::uintptr_t argument);
    // The sound's entry on the audio manager: runs the group updates over
    // this frame's reporting instances, then forgets them. Returns 1.
    int RunGroupUpdates(std::uintptr_t argument);
    // Moves the elements of group `argument` and queues their requests.
    int UpdateGroup(std::uintptr_t argument);

    // The scene's sound record the sound was placed from, or null.
    const void* GetSceneRecord() const { return m_SceneRecord; }
    int IsScheduled() const { return m_Scheduled; }

private:
    void UpdateElements(int groupIndex);

    std::vector<std::unique_ptr<tbSoundGroup>> m_Groups;
    std::vector<std::unique_ptr<tbSoundInstance>> m_Instances;
    std::vector<tbSoundInstance*> m_UpdatedInstances;
    int m_Scheduled = 0;
    tbIEventEntry* m_Entry = nullptr;
    const void* m_SceneRecord = nullptr;
};

}  // namespace Tamber::Audio
