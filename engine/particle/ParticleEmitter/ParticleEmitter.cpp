/*
 * Runs the life of a particle emitter around its per-frame step: set-up, event registration,
 * restart, release and the making of child emitters. Construction creates one mesh instance with
 * an element per pool slot, and a slot's state is carried by its element's height, so parking a
 * particle means moving it far down. Each emitter is also an event manager: set-up children and
 * sounds hang on its own events, and Update, Render, Restart and Release pass their event on to
 * them before doing their own work. Attach serves both the children made at set-up and those made
 * at a contact. A child must know its parent before it registers, or it will not follow the
 * parent's shutdown.
 */
#include "engine/particle/ParticleEmitter/ParticleEmitter.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/audio/Sound/Sound.h"
#include "engine/audio/SoundElement/SoundElement.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/mesh/Mesh/IMesh.h"
#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/Mesh/SceneRecord.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/particle/ParticleEmitter/ParticleFrames.h"
#include "engine/particle/ParticleManager/IParticleManager.h"
#include "engine/terrain/interfaces/ITerrainManager.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Particle {
namespace {

namespace pm = platform::math;

constexpr const wchar_t* kConstructorError = L"Particle Emitter constructor error";
constexpr int kLoftKind = 2;
constexpr int kBillboardKind = 3;

// The constructor calls this first for its tbProcess base, so a bad description is reported before
// a member reads from it.
const tbDescParticleEmitter& RequireEmitterDesc(const tbIParameters* desc) {
    const auto& typed = RequireDesc<tbDescParticleEmitter>(desc, kConstructorError);
    if (typed.definition == nullptr) {
        ShowFatalError(kConstructorError);
    }
    return typed;
}

// The message is its own key, so each pair of kind and name is logged once, however many slots run
// into it.
void WarnMissing(std::string_view what, std::wstring_view name) {
    const std::string key = fmt::format("{} \"{}\"", what, platform::os::ToUtf8(name));
    platform::os::LogWarningOnce(key, key);
}

// Turns a negative index or one past the end into null, so callers can pass indices from project
// data unchecked. The pointer refers into the table and lasts only while the table is unchanged.
template <class Record>
const Record* At(const std::vector<Record>& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size()
               ? &table[static_cast<std::size_t>(index)]
               : nullptr;
}

// The child effect's mesh, by its model's kind: a loft, or (the kind that
// the scene's static meshes share) a static mesh; a billboard.
tbIMesh* FindChildMesh(const tbProjectModel& model) {
    tbIMeshManager* meshes = tbIMeshManager::GetInstance();
    if (model.modelKind == kLoftKind) {
        if (tbIMesh* loft = meshes->FindLoft(model.name)) {
            return loft;
        }
        return meshes->FindStaticMesh(model.name);
    }
    // Kinds other than these two give null, which Attach reports as a missing mesh.
    return model.modelKind == kBillboardKind ? meshes->FindBillboard(model.name) : nullptr;
}

// The contact child's offset from the element it starts on, in that
// element's frame.
pm::Vec3 ContactOffset(int shape, const tbIElement& element, int variant, const tbIMesh* mesh) {
    // Odd positive shapes start at the centre of the whole mesh: with a whole-box centre of (5,
    // 10, 2) and a part centre of (5, 4, 2) the offset is (0, 6, 0). A negative odd shape gives -1
    // here, not 1, and so takes the pick point below.
    if (shape % 2 == 1) {
        const tbIMeshData* data = FirstMeshData(mesh);
        if (data == nullptr) {
            return {};
        }
        return BoxCentre(WholeBox(*data)) - *data->GetPartCentre(variant);
    }
    // Reads the pick result the engine holds at this moment, so the pick that found the contact
    // must still be the latest one.
    const pm::Vec3 hit = Tamber::GetInstance()->GetPickResult().point;
    // A view matrix with its eye at the origin only rotates, turning a world offset into the
    // element's axes. For an element facing +X with +Y up, the world offset (2, 0, 0) becomes (0,
    // 0, 2), straight ahead.
    const pm::Matrix frame = pm::LookAtLH({}, element.GetWorldDirection(), element.GetWorldUp());
    return pm::TransformCoord(hit - element.GetWorldPosition(), frame);
}

}  // namespace

// m_HostElement is read from m_Host and m_InitialActive from m_Active, so the declaration order of
// these members in the class matters. The host may be null or a node that is no element;
// m_HostElement is then null.
tbParticleEmitter::tbParticleEmitter(const tbIParameters* desc)
    : tbProcess(&RequireEmitterDesc(desc)),
      m_Definition(RequireEmitterDesc(desc).definition),
      m_Mesh(RequireEmitterDesc(desc).mesh),
      m_Host(RequireEmitterDesc(desc).host),
      m_HostElement(dynamic_cast<tbIElement*>(m_Host)),
      m_HideHostWhenDone(RequireEmitterDesc(desc).hideHostWhenDone),
      m_Trigger(RequireEmitterDesc(desc).trigger),
      m_Active(RequireEmitterDesc(desc).active),
      m_InitialActive(m_Active) {
    SetUp();
}

tbParticleEmitter::~tbParticleEmitter() = default;

void tbParticleEmitter::SetUp() {
    // A negative pool size counts as an empty pool.
    const int pool = std::max(0, m_Definition->poolSize);
    if (m_Mesh != nullptr) {
        m_Instance =
            m_Mesh->CreateInstance(m_Mesh->GetName() + L" Instance", {}, {1.0f, 1.0f, 1.0f}, {}, pool);
    }
    // Without a mesh there is no instance and no group, and the emitter is left with an empty
    // pool.
    tbGroup* group = m_Instance != nullptr ? m_Instance->GetGroup(0) : nullptr;
    const tbIMeshData* data = ParticleMeshData();
    const tbProjectModel* model = data != nullptr ? data->GetModel() : nullptr;
    if (group != nullptr) {
        m_Particles.reserve(static_cast<std::size_t>(pool));
        for (int slot = 0; slot < pool && slot < group->GetElementCount(); ++slot) {
            tbElement* element = group->GetElement(slot);
            PlaceParticle(*element, {0.0f, kFreeHeight, 0.0f});
            // Added before the variant is checked, so slot n stays element n of the group even
            // when a slot has no variant.
            m_Particles.push_back({element});
            const tbProjectModelMesh* variant = VariantOf(model, slot);
            if (variant == nullptr) {
                continue;
            }
            if (!variant->attachments.empty()) {
                // The emitter passes itself as parent and as event manager, so these children
                // update, draw, restart and shut down through its own events.
                Attach(variant->attachments, element, VariantIndex(*model, slot), *model,
                       tbAttachMode::kSetUp, this, this, m_Mesh, m_Instance);
            }
            BindSoundLinks(*model, VariantIndex(*model, slot), *element);
        }
    }
    ResetEmission();
    // Peeking lets an emitter exist without a terrain manager; m_Terrain then stays null.
    if (Terrain::tbITerrainManager* terrains = Terrain::tbITerrainManager::PeekInstance()) {
        m_Terrain = terrains->FindTerrain(L"Terrain");
    }
}

// `variant` indexes model.parts without a check here; SetUp calls this only after VariantOf has
// found a variant for the slot.
void tbParticleEmitter::BindSoundLinks(const tbProjectModel& model, int variant, tbElement& element) {
    if (model.scene == nullptr) {
        return;
    }
    Audio::tbIAudioManager* audio = Audio::tbIAudioManager::PeekInstance();
    auto* self = static_cast<tbProcess*>(this);
    for (const tbProjectSoundLink& link : model.parts[static_cast<std::size_t>(variant)].soundLinks) {
        const tbSoundRecord* record = At(model.scene->sounds, link.soundIndex);
        if (record == nullptr) {
            continue;
        }
        // With no audio manager each valid link ends in the same warning as an unknown sound, and
        // the emitter runs on without it.
        auto* sound =
            audio != nullptr ? dynamic_cast<Audio::tbSound*>(audio->FindSound(record->name)) : nullptr;
        if (sound == nullptr) {
            WarnMissing("Sound Not Found", record->name);
            continue;
        }
        auto* instance = dynamic_cast<Audio::tbSoundInstance*>(
            sound->CreateInstance(element.GetName() + L" " + record->name, {}, {1.0f, 1.0f, 1.0f}, {}, 0));
        Audio::tbSoundGroup* group = instance != nullptr ? instance->GetSoundGroup(0) : nullptr;
        Audio::tbSoundElement* voice = group != nullptr ? group->GetSoundElement(0) : nullptr;
        if (voice == nullptr) {
            continue;
        }
        const float offset[3] = {link.offset.x, link.offset.y, link.offset.z};
        voice->SetMinDistance(link.minDistance);
        voice->SetMaxDistance(link.maxDistance);
        voice->SetSoundOffset(offset);
        voice->SetLooping(link.looping);
        voice->SetAmbient(link.ambient);
        voice->SetFollowNode(&element);
        // The event argument is an integer, so the instance pointer travels as one. PlaySound
        // casts it back to exactly this type, and the instance must outlive both subscriptions.
        const auto argument = reinterpret_cast<std::uintptr_t>(instance);
        // A link marked manual gets no spawn subscription, so a spawn event does not start it; it
        // still receives the update subscription below.
        if (link.manual == 0) {
            element.Subscribe(Events::kParticleSpawn, MakeDelegate(this, &tbParticleEmitter::PlaySound), self,
                              argument);
            element.Fire(Events::kApplyQueued);
        }
        Subscribe(Events::kUpdate, MakeDelegate(sound, &Audio::tbSound::OnInstanceUpdate), self, argument);
    }
}

int tbParticleEmitter::PlaySound(std::uintptr_t argument) {
    return reinterpret_cast<Audio::tbSoundInstance*>(argument)->Play();
}

// Shared by set-up and restart, so values given through SetTransform, SetHostScaled, SetMaxSpawns
// or SetSpawnInterval last only until the next restart. The active flag, parent and terrain are
// not touched here.
void tbParticleEmitter::ResetEmission() {
    m_MaxSpawns = m_Definition->spawnLimit;
    m_SpawnCount = 0;
    m_SpawnInterval = m_Definition->spawnInterval;
    // The first spawn is due at once.
    m_SpawnTimer = m_SpawnInterval;
    m_PlacementPosition = m_Definition->placementPosition;
    m_PlacementDirection = m_Definition->placementDirection;
    m_PlacementUp = m_Definition->placementUp;
    m_Spawning = 1;
    m_HostScaled = 0;
    m_SpareFlag = 0;
    m_SpareVector = {};
}

// Moves every slot to the free height, also those retired for good, so a restart gives back the
// full pool. Unlike HideParticle it also drops x and z to 0.
void tbParticleEmitter::ParkAll() {
    for (const tbParticleGroup& particle : m_Particles) {
        PlaceParticle(*particle.element, {0.0f, kFreeHeight, 0.0f});
    }
}

int tbParticleEmitter::Update(std::uintptr_t) {
    // Fired before the step and whatever the active flag says, so children and sounds keep
    // updating while this emitter is inactive.
    Fire(Events::kApplyQueuedAndUpdate);
    return Step();
}

int tbParticleEmitter::SetActive(std::uint8_t active) {
    m_Active = active;
    return 1;
}

// All three pointers are read without a check and must not be null. The vectors are copied, so the
// caller's may be temporary.
int tbParticleEmitter::SetTransform(const pm::Vec3* position, const pm::Vec3* direction, const pm::Vec3* up) {
    m_PlacementPosition = *position;
    m_PlacementDirection = *direction;
    m_PlacementUp = *up;
    return 1;
}

int tbParticleEmitter::Release() {
    // A child may release itself in the frame its parent goes: one deletion.
    if (m_Released) {
        return 1;
    }
    // Set before the event fires, so a handler that calls Release again returns at once. The
    // children get the event while this emitter still exists.
    m_Released = true;
    Fire(Events::kShutdown);
    return tbIParticleManager::GetInstance()->DeleteParticleEmitter(this, true);
}

int tbParticleEmitter::SetHostScaled(std::uint8_t scaled) {
    m_HostScaled = scaled;
    return 1;
}

int tbParticleEmitter::RegisterEvents(tbIEventManager* eventManager) {
    auto* self = static_cast<tbProcess*>(this);
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbParticleEmitter::Update), self);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbParticleEmitter::Render), self);
    eventManager->Subscribe(Events::kRestPose, MakeDelegate(this, &tbParticleEmitter::Restart), self);
    // The parent is tested only at this moment, so SetParentEmitter has to come first; an emitter
    // registered without a parent gets no shutdown subscription.
    if (m_Parent != nullptr) {
        eventManager->Subscribe(Events::kShutdown, MakeDelegate(this, &tbParticleEmitter::OnParentShutdown),
                                self);
    }
    m_Registered = eventManager;
    return 1;
}

// The active flag is not consulted: an inactive emitter still draws its particles where they
// stand.
int tbParticleEmitter::Render(std::uintptr_t) {
    Fire(Events::kRender);
    if (m_Instance != nullptr) {
        m_Instance->Fire(Events::kRender);
    }
    return 1;
}

int tbParticleEmitter::Restart(std::uintptr_t) {
    Fire(Events::kRestPose);
    if (m_Instance != nullptr) {
        m_Instance->UpdateTransform();
    }
    ParkAll();
    ResetEmission();
    // Undoes any SetActive since construction, so an emitter that was made inactive stays idle
    // after a restart until it is activated again.
    m_Active = m_InitialActive;
    return 1;
}

int tbParticleEmitter::OnParentShutdown(std::uintptr_t) {
    return Release();
}

int tbParticleEmitter::SetParentEmitter(tbIParticleEmitter* parent) {
    m_Parent = parent;
    return 1;
}

int tbParticleEmitter::SetSpawning(std::uint8_t spawning) {
    m_Spawning = spawning;
    return 1;
}

int tbParticleEmitter::SetMaxSpawns(int limit) {
    m_MaxSpawns = limit;
    return 1;
}

int tbParticleEmitter::SetSpawnCount(int count) {
    m_SpawnCount = count;
    return 1;
}

int tbParticleEmitter::SetSpareVector(const pm::Vec3& vector) {
    m_SpareVector = vector;
    return 1;
}

int tbParticleEmitter::SetSpareFlag(std::uint8_t flag) {
    m_SpareFlag = flag;
    return 1;
}

int tbParticleEmitter::SetSpawnInterval(float seconds) {
    m_SpawnInterval = seconds;
    return 1;
}

// Changes only the height, so a particle at (3, 7, 4) goes to (3, -10000, 4) when retired and to
// (3, -100000, 4) when free. `slot` is not checked and must be below GetPoolSize().
int tbParticleEmitter::HideParticle(int slot) {
    tbElement& element = *GetParticle(slot);
    const bool forGood = m_Definition->parkForGood != 0 || m_Definition->persistent != 0;
    const pm::Vec3 position = element.GetPosition();
    PlaceParticle(element, {position.x, forGood ? kRetiredHeight : kFreeHeight, position.z});
    return 1;
}

int tbParticleEmitter::Attach(const std::vector<tbProjectAttachment>& attachments, tbIElement* element,
                              int variant, const tbProjectModel& model, tbAttachMode mode,
                              tbIParticleEmitter* parent, tbIEventManager* events, const tbIMesh* mesh,
                              tbINode* instance) {
    if (model.scene == nullptr) {
        return 1;
    }
    tbIParticleManager* particles = tbIParticleManager::GetInstance();
    for (const tbProjectAttachment& attachment : attachments) {
        // Set-up takes all kinds but the contact one; a contact takes the contact kind, and of
        // those only the ones whose value is -1. kNever is dropped in both modes.
        const bool taken = mode == tbAttachMode::kSetUp
                               ? attachment.kind != tbProjectAttachment::kAtContact
                               : attachment.kind == tbProjectAttachment::kAtContact && attachment.value == -1;
        if (attachment.kind == tbProjectAttachment::kNever || !taken) {
            continue;
        }
        const tbProjectObject* object = At(model.scene->objects, attachment.objectIndex);
        const tbProjectModel* childModel =
            object != nullptr ? At(model.scene->models, object->modelIndex) : nullptr;
        // An object or model index outside the scene's tables is skipped without a log entry,
        // unlike a missing mesh.
        if (childModel == nullptr) {
            continue;
        }
        tbIMesh* childMesh = FindChildMesh(*childModel);
        if (childMesh == nullptr) {
            WarnMissing("Mesh Not Found", childModel->name);
            continue;
        }
        // The same element and attachment give the same name each time, which is what lets the
        // check below recognise a child that already exists.
        const std::wstring name = element->GetName() + attachment.name;
        // A second contact on the same element finds its child running.
        if (particles->FindParticleEmitter(name) != nullptr) {
            continue;
        }
        // The child's constructor runs its own set-up, so attachments nested in its model are made
        // before this call returns. A null result, as for a pool above kMaxPoolSize, skips the
        // attachment.
        auto* child = dynamic_cast<tbParticleEmitter*>(
            particles->CreateParticleEmitter(name, object, childMesh, element, attachment.hideHostWhenDone,
                                             attachment.trigger, 1, false, nullptr));
        if (child == nullptr) {
            continue;
        }
        // Must precede QueueRegisterEvents, because RegisterEvents looks at the parent to decide
        // on the shutdown subscription.
        child->SetParentEmitter(parent);
        // A contact child adds the contact offset to its definition's placement: (0, 1, 0) with an
        // offset of (2, 0, 0) starts at (2, 1, 0). Set-up children keep the placement that
        // ResetEmission gave them.
        if (mode == tbAttachMode::kContact) {
            const pm::Vec3 position =
                object->placementPosition + ContactOffset(object->shape, *element, variant, mesh);
            child->SetTransform(&position, &object->placementDirection, &object->placementUp);
        }
        events->QueueRegisterEvents(child);
        // This acts on the whole instance passed in, not on the one element, so at set-up a single
        // such attachment covers all slots of the pool.
        if (attachment.hideHostWhenDone == 1 && instance != nullptr) {
            instance->SetVisible(0);
        }
    }
    return 1;
}

tbIMeshData* tbParticleEmitter::ParticleMeshData() const {
    return FirstMeshData(m_Mesh);
}

// An element gives its world pose, any other node the pose it reports itself. Without a host the
// particles start from the origin, facing +Z with +Y up.
tbParticleEmitter::tbHostPose tbParticleEmitter::ReadHostPose() const {
    if (m_HostElement != nullptr) {
        return {m_HostElement->GetWorldPosition(), m_HostElement->GetWorldDirection(),
                m_HostElement->GetWorldUp()};
    }
    if (m_Host != nullptr) {
        return {m_Host->GetPosition(), m_Host->GetDirection(), m_Host->GetUp()};
    }
    return {{}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}};
}

// A pool of exactly 10000 is accepted and 10001 refused, before any element is made. A description
// of another type or without a definition passes this test and meets the constructor's fatal error
// instead.
std::unique_ptr<tbIProcess> tbParticleEmitterCreator::Create(const tbIParameters& desc) {
    const auto* emitter = dynamic_cast<const tbDescParticleEmitter*>(&desc);
    if (emitter != nullptr && emitter->definition != nullptr &&
        emitter->definition->poolSize > kMaxPoolSize) {
        const std::string message = fmt::format(
            "Particle definition \"{}\" asks for {} particles (at most {}): emitter \"{}\" refused",
            platform::os::ToUtf8(emitter->definition->name), emitter->definition->poolSize, kMaxPoolSize,
            platform::os::ToUtf8(emitter->name));
        // The key is the definition's name alone, so the log shows the first emitter refused for
        // it and later ones are refused silently.
        platform::os::LogWarningOnce(platform::os::ToUtf8(emitter->definition->name), message);
        return nullptr;
    }
    return std::make_unique<tbParticleEmitter>(&desc);
}

}  // namespace Tamber::Particle
