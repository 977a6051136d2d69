#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Creator.h"
#include "engine/core/Process/Process.h"
#include "engine/particle/ParticleEmitter/IParticleEmitter.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbElement;
class tbIElement;
class tbIMesh;
class tbIMeshData;
class tbINode;
class tbInstance;
struct tbProjectAttachment;
struct tbProjectModel;
struct tbProjectObject;
namespace Input {
struct tbInputState;
}
namespace Terrain {
class tbITerrain;
}
}  // namespace Tamber

namespace Tamber::Particle {

// What an emitter is made from.
struct tbDescParticleEmitter : tbDesc<tbDescParticleEmitter> {
    using tbDesc::tbDesc;

    // The effect; not owned, it must outlive the emitter.
    const tbProjectObject* definition = nullptr;
    // Its first group's mesh data gives the particle parts and the model.
    tbIMesh* mesh = nullptr;
    // The node the effect is attached to: an element or any other node.
    tbINode* host = nullptr;
    // 1: once the spawn limit is reached the host (an element's instance)
    // is disabled.
    int hideHostWhenDone = 0;
    // 0 or 1: spawns need the first or second action value of input record
    // 0; other values (the game's -1): none, and -1 also ignores the aim.
    int trigger = -1;
    std::uint8_t active = 0;
};

// Pools above this are refused.
inline constexpr int kMaxPoolSize = 10000;
// The heights at which a particle slot is parked: free for the next spawn,
// or dead for good.
inline constexpr float kFreeHeight = -100000.0f;
inline constexpr float kRetiredHeight = -10000.0f;

// Which attachments Attach takes: those made with the particles, or those
// made when a particle touches something.
enum class tbAttachMode { kSetUp, kContact };

// The emitter of tbIParticleEmitter, made by the "tbParticleEmitter" creator.
// Construction runs the set-up: the particle instance (mesh name +
// " Instance", one element per pool slot, every slot parked free), the
// attachments and sound links of each slot's variant, the emission state
// and the terrain "Terrain". Its update handler runs the step: the update
// pass over the live particles, the release rule, then the spawn pass.
class tbParticleEmitter : public tbIParticleEmitter, public tbProcess, public tbEventManager {
public:
    // One pool slot.
    struct tbParticleGroup {
        tbElement* element = nullptr;
    };

    // A missing Desc (or one of another kind, or without a definition) is
    // fatal: "Particle Emitter constructor error".
    explicit tbParticleEmitter(const tbIParameters* desc);
    ~tbParticleEmitter() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int Update(std::uintptr_t argument) override;
    int SetActive(std::uint8_t active) override;
    std::uint8_t IsActive() const override { return m_Active; }
    int SetTransform(const platform::math::Vec3* position, const platform::math::Vec3* direction,
                     const platform::math::Vec3* up) override;
    tbIParticleEmitter* GetParentEmitter() const override { return m_Parent; }
    int Release() override;
    int SetHostScaled(std::uint8_t scaled) override;
    std::uint8_t IsHostScaled() const override { return m_HostScaled; }

    // On `eventManager`: update (2), render (4), restart (128) and, for a
    // child, its parent's shutdown (256). Kept for the contact picks.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Fires Events::kRender on its own events, then on the particle
    // instance's, which draws the particles.
    int Render(std::uintptr_t argument);
    // Fires Events::kRestPose on its own events, parks every slot free again
    // and resets the emission state as set-up left it; active takes back its
    // first value.
    int Restart(std::uintptr_t argument);
    int OnParentShutdown(std::uintptr_t argument);
    // The frame's work (no-op while inactive). Returns 1.
    int Step();

    int SetParentEmitter(tbIParticleEmitter* parent);
    int SetSpawning(std::uint8_t spawning);
    std::uint8_t IsSpawning() const { return m_Spawning; }
    int SetMaxSpawns(int limit);
    int GetMaxSpawns() const { return m_MaxSpawns; }
    int SetSpawnCount(int count);
    int GetSpawnCount() const { return m_SpawnCount; }
    int SetSpareVector(const platform::math::Vec3& vector);
    const platform::math::Vec3& GetSpareVector() const { return m_SpareVector; }
    int SetSpareFlag(std::uint8_t flag);
    std::uint8_t GetSpareFlag() const { return m_SpareFlag; }
    int SetSpawnInterval(float seconds);
    float GetSpawnInterval() const { return m_SpawnInterval; }
    float GetSpawnTimer() const { return m_SpawnTimer; }
    // The ground that terrain-following particles land on (set-up takes the
    // terrain "Terrain"); not owned, may be null.
    int SetTerrain(Terrain::tbITerrain* terrain) {
        m_Terrain = terrain;
        return 1;
    }

    const tbProjectObject& GetDefinition() const { return *m_Definition; }
    tbInstance* GetParticleInstance() const { return m_Instance; }
    int GetPoolSize() const { return static_cast<int>(m_Particles.size()); }
    // The element of pool slot `slot` (below GetPoolSize()).
    tbElement* GetParticle(int slot) const { return m_Particles[static_cast<std::size_t>(slot)].element; }
    tbIEventManager* GetRegisteredEvents() const { return m_Registered; }

    // Parks slot `slot` where it is, at kRetiredHeight for a persistent
    // definition (or one marked to park for good), else kFreeHeight.
    int HideParticle(int slot);

    // Makes the child emitters of `attachments` that `mode` takes for
    // `element` (variant `variant` of `model`, which belongs to `mesh` and
    // `instance`): each an emitter of the scene object the attachment names,
    // queued to register on `events`, with `parent` as its parent. An
    // element that already has its child keeps it. Returns 1.
    int Attach(const std::vector<tbProjectAttachment>& attachments, tbIElement* element, int variant,
               const tbProjectModel& model, tbAttachMode mode, tbIParticleEmitter* parent,
               tbIEventManager* events, const tbIMesh* mesh, tbINode* instance);
    // The event handler that starts a sound instance (`argument`) at a spawn.
    int PlaySound(std::uintptr_t argument);

private:
    // The pose the particles are emitted from.
    struct tbHostPose {
        platform::math::Vec3 position;
        platform::math::Vec3 direction;
        platform::math::Vec3 up;
    };

    void SetUp();
    void BindSoundLinks(const tbProjectModel& model, int variant, tbElement& element);
    void ResetEmission();
    void ParkAll();
    tbHostPose ReadHostPose() const;
    tbIMeshData* ParticleMeshData() const;

    // The update pass (ParticleUpdate.cpp): whether any particle finished
    // it alive.
    bool UpdateParticles(const tbIMeshData& data, float frameScale);
    bool UpdateParticle(int slot, const tbIMeshData& data, const tbProjectModel* model, float frameScale,
                        float frameDelta, float gravity);
    bool TouchesSomething(int slot, const platform::math::Vec3& from, const platform::math::Vec3& to,
                          const tbProjectModel* model);

    // The spawn pass (ParticleSpawn.cpp).
    void SpawnParticles(const tbIMeshData& data, float frameScale);
    // The frame a burst is emitted in.
    struct tbBurst {
        platform::math::Vec3 hostScale;
        platform::math::Matrix frame;
        platform::math::Vec3 origin;
        platform::math::Vec3 basePoint;
    };
    void SpawnParticle(int slot, int burstIndex, const tbIMeshData& data, const tbBurst& burst);
    void DisableHost();

    const tbProjectObject* m_Definition;
    tbIMesh* m_Mesh;
    tbINode* m_Host;
    // The host when it is an element (its world pose is the emission pose).
    tbIElement* m_HostElement;
    int m_HideHostWhenDone;
    int m_Trigger;
    std::uint8_t m_Active;
    std::uint8_t m_InitialActive;
    std::uint8_t m_Spawning = 1;
    std::uint8_t m_HostScaled = 0;
    std::uint8_t m_SpareFlag = 0;
    platform::math::Vec3 m_SpareVector;
    bool m_Released = false;

    tbInstance* m_Instance = nullptr;
    std::vector<tbParticleGroup> m_Particles;
    tbIEventManager* m_Registered = nullptr;
    tbIParticleEmitter* m_Parent = nullptr;
    Terrain::tbITerrain* m_Terrain = nullptr;

    int m_MaxSpawns = -1;
    int m_SpawnCount = 0;
    float m_SpawnInterval = 0.0f;
    float m_SpawnTimer = 0.0f;
    platform::math::Vec3 m_PlacementPosition;
    platform::math::Vec3 m_PlacementDirection;
    platform::math::Vec3 m_PlacementUp;
};

// The "tbParticleEmitter" creator: refuses (null, logged once per
// definition) a definition whose pool is above kMaxPoolSize.
class tbParticleEmitterCreator : public tbICreator<tbIProcess> {
public:
    std::unique_ptr<tbIProcess> Create(const tbIParameters& desc) override;
};

}  // namespace Tamber::Particle
