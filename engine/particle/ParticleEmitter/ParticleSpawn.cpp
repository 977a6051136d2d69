/*
 * Starts new particles for an emitter. SpawnParticles holds back until the spawn limit, the timer
 * and the trigger allow a burst, then works out what the burst's particles share: the host's
 * scale, a frame, an origin and a point behind it. It hands free pool slots to SpawnParticle,
 * which draws that particle's look, place, speed and spin and stores them in the slot's element
 * and particle state. The per-step update later reads that state, so what is written here decides
 * how the particle moves, fades and dies.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Root/Tamber.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/mesh/Mesh/ProjectObject.h"
#include "engine/particle/ParticleEmitter/ParticleEmitter.h"
#include "engine/particle/ParticleEmitter/ParticleFrames.h"

namespace Tamber::Particle {
namespace {

namespace pm = platform::math;

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
// cos 45 degrees: steeper launches and ups count as vertical.
constexpr float kSteep = 0.7071f;
constexpr float kSheetCells = 24.0f;
constexpr float kCellsPerRow = 5.0f;
constexpr float kCell = 0.2f;

// The trigger that needs no input; it also leaves the aim alone.
constexpr int kNoTrigger = -1;

float Random01() {
    return static_cast<float>(Rand()) / static_cast<float>(kRandMax);
}

float Draw(const tbRange& range) {
    return range.min + (range.max - range.min) * Random01();
}

// Draws once per component, so the result can lie anywhere in the box between a and b, not just on
// the line joining them.
pm::Vec3 DrawBetween(const pm::Vec3& a, const pm::Vec3& b) {
    const float x = a.x + (b.x - a.x) * Random01();
    const float y = a.y + (b.y - a.y) * Random01();
    const float z = a.z + (b.z - a.z) * Random01();
    return {x, y, z};
}

// Ring shapes take the placement direction without turning it into the host's frame, and get their
// speed from the blast fall-off.
bool IsRing(int shape) {
    return shape == 6 || shape == 7;
}

// The fallback record is static because a reference to it is returned.
const Input::tbInputState& InputRecord() {
    static const Input::tbInputState kNoInput{};
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    return input != nullptr ? *input->GetState(0) : kNoInput;
}

// The face of the part's box that meets the launch, capped by the
// definition's box scaled by the inner fraction.
float CrossSection(const tbProjectObject& definition, const pm::Box& part, const pm::Vec3& launch,
                   const pm::Vec3& instanceUp) {
    // Both sides of the cap are scaled by this factor, hence its square below. An inner fraction
    // of 0.2 is raised to 0.5, so the cap is a quarter of the definition's face.
    const float z = std::max(0.5f, definition.innerFraction);
    const pm::Vec3 size = definition.boxSize;
    const float ex = part.max.x - part.min.x;
    const float ey = part.max.y - part.min.y;
    const float ez = part.max.z - part.min.z;
    // The instance's up picks which of the part's own sides face the launch; the branches below
    // then choose by the launch's main axis.
    const int column = instanceUp.y > kSteep ? 0 : (instanceUp.z < instanceUp.x ? 1 : 2);
    float cap = 0.0f;
    float face = 0.0f;
    if (std::fabs(launch.y) > kSteep) {
        cap = z * z * size.x * size.z;
        face = column == 0 ? ex * ez : (column == 1 ? ey * ez : ex * ey);
    } else if (std::fabs(launch.z) < std::fabs(launch.x)) {
        cap = z * z * size.y * size.z;
        face = column == 0 ? ey * ez : (column == 1 ? ex * ez : ey * ez);
    } else {
        cap = z * z * size.x * size.y;
        face = column == 0 ? ex * ey : (column == 1 ? ex * ey : ex * ez);
    }
    return std::min(face, cap);
}

// The blast's speed at `distance` from its origin.
float FallOff(const tbProjectObject& definition, float distance) {
    const float radius = definition.radius;
    const float inner = radius * definition.innerFraction;
    if (distance > radius) {
        return 0.0f;
    }
    // The second test also keeps the division below from meeting a zero width. With radius 10,
    // inner fraction 0.2, inner speed 8 and outer speed 2, the speed is 8 up to distance 2 and 5
    // at distance 6.
    if (distance < inner || radius - inner <= 0.0f) {
        return definition.innerSpeed;
    }
    return definition.innerSpeed +
           (definition.outerSpeed - definition.innerSpeed) * (distance - inner) / (radius - inner);
}

}  // namespace

// Starts at most one burst per call. A limit of -1 means no limit; once a limit is reached the
// timer stops as well.
void tbParticleEmitter::SpawnParticles(const tbIMeshData& data, float) {
    const Input::tbInputState& input = InputRecord();
    if (m_MaxSpawns != -1 && m_SpawnCount >= m_MaxSpawns) {
        return;
    }
    // Time builds up even while spawning is off or the trigger is released, so a burst can follow
    // at once when the last condition is met.
    m_SpawnTimer += Tamber::GetInstance()->GetFrameDelta();
    if (m_SpawnTimer < m_SpawnInterval || m_Spawning == 0) {
        return;
    }
    if ((m_Trigger == 0 && input.RightTrigger == 0.0f) || (m_Trigger == 1 && input.LeftTrigger == 0.0f)) {
        return;
    }
    // The timer restarts from zero instead of keeping the excess: with an interval of 0.5 and a
    // timer at 0.7, the extra 0.2 is dropped. The burst counts towards the limit even if the pool
    // turns out to be full.
    m_SpawnTimer = 0.0f;
    ++m_SpawnCount;
    if (m_SpawnCount >= m_MaxSpawns && m_HideHostWhenDone == 1) {
        DisableHost();
    }

    tbHostPose host = ReadHostPose();
    // Shape 5 emits level. The direction is flattened before the frame is built, so the placement
    // and the offsets follow the level frame too.
    if (m_Definition->shape == 5) {
        host.direction = pm::Normalize(pm::Vec3{host.direction.x, 0.0f, host.direction.z});
    }
    tbBurst burst;
    burst.hostScale = m_Host != nullptr ? m_Host->GetScale() : pm::Vec3{1.0f, 1.0f, 1.0f};
    burst.frame = HostRotation(host.direction, host.up);
    burst.origin = host.position + pm::TransformCoord(m_PlacementPosition, burst.frame);
    pm::Vec3 direction;
    pm::Vec3 up;
    // An active aim replaces the placement direction unless the trigger is -1. On a target the
    // direction runs from the burst's origin to the hit point; otherwise AimPoint itself serves as
    // the direction.
    if (input.AimActive == 1 && m_Trigger != kNoTrigger) {
        direction = input.AimOnTarget == 1 ? input.AimHitPoint - burst.origin : input.AimPoint;
        up = input.AimUp;
    } else if (IsRing(m_Definition->shape)) {
        direction = m_PlacementDirection;
        up = m_PlacementUp;
    } else {
        direction = pm::Normalize(pm::TransformCoord(m_PlacementDirection, burst.frame));
        up = pm::Normalize(pm::TransformCoord(m_PlacementUp, burst.frame));
    }
    // Particles fly away from this point, so a longer pull-back narrows the spread. With a unit
    // direction, a particle 1 to the side leaves at 45 degrees for a pull-back of 1 and at about 6
    // degrees for 10.
    burst.basePoint = burst.origin - direction * m_Definition->pullBack;

    // A burst fills free slots upwards and ends quietly when none is left.
    int slot = 0;
    for (int b = 0; b < m_Definition->particlesPerSpawn; ++b) {
        // A slot is free when its height is exactly kFreeHeight. The search resumes after the last
        // slot filled, so one burst walks the pool once.
        while (slot < GetPoolSize() && GetParticle(slot)->GetPosition().y != kFreeHeight) {
            ++slot;
        }
        if (slot == GetPoolSize()) {
            return;
        }
        SpawnParticle(slot, b, data, burst);
        ++slot;
    }
}

// Fills one free slot. The scale, spin and base matrix must be set before the closing
// PoseParticle, which builds the world matrix from them.
void tbParticleEmitter::SpawnParticle(int slot, int burstIndex, const tbIMeshData& data,
                                      const tbBurst& burst) {
    const tbProjectObject& definition = *m_Definition;
    tbElement& element = *GetParticle(slot);
    tbParticleState& particle = element.Particle();
    const int parts = data.GetPartCount();
    // The part follows from the slot, so a slot shows the same part on each spawn: slot 7 of a
    // three-part mesh shows part 1.
    const int part = parts > 0 ? slot % parts : 0;
    element.Fire(Events::kParticleSpawn);
    particle.age = 0.0f;
    // A slot whose last particle landed moves again.
    particle.moving = 1;
    const pm::Box& box = *data.GetPartBoundingBox(part);

    float u = 0.0f;
    float v = 0.0f;
    // A draw of 0.5 gives cell 12, which is u 0.4 and v 0.4. A maximum of zero keeps the first
    // cell.
    if (definition.textureStart.max > 0.0f) {
        const float cell = Draw(definition.textureStart) * kSheetCells;
        u = std::fmod(cell, kCellsPerRow) * kCell;
        v = std::trunc(cell / kCellsPerRow) * kCell;
    }
    element.SetParam1(u);
    element.SetParam2(v);

    if (definition.fadeInMode != 0) {
        particle.fadeInStart = Draw(definition.fadeInStart);
        particle.fadeInEnd = Draw(definition.fadeInEnd);
    }
    // Param 4 carries the alpha between updates: a particle with a fade-in starts invisible,
    // others start opaque.
    element.SetParam4(definition.fadeInMode != 0 ? 0.0f : 1.0f);
    if (definition.fadeOutMode != 0) {
        particle.fadeOutStart = Draw(definition.fadeOutStart);
        particle.fadeOutEnd = Draw(definition.fadeOutEnd);
    }

    // One draw serves the three axes, so only the host's scale can change the particle's
    // proportions.
    const float s = Draw(definition.scale);
    const pm::Vec3 hostScale = m_HostScaled != 0 ? burst.hostScale : pm::Vec3{1.0f, 1.0f, 1.0f};
    element.SetWorldScale({s * hostScale.x, s * hostScale.y, s * hostScale.z});

    particle.startColour = DrawBetween(definition.startColourA, definition.startColourB);
    particle.colour = particle.startColour;
    if (definition.colourMode != 0) {
        particle.endColour = DrawBetween(definition.endColourA, definition.endColourB);
        particle.colourStart = Draw(definition.colourStart);
        particle.colourEnd = Draw(definition.colourEnd);
    }

    pm::Vec3 offset;
    switch (definition.shape) {
        case 0:
        case 1: {
            // The box is centred on the origin: a size of 4 gives offsets from -2 to 2.
            const pm::Vec3 size = definition.boxSize;
            const float x = Random01() * size.x - size.x / 2.0f;
            const float y = Random01() * size.y - size.y / 2.0f;
            const float z = Random01() * size.z - size.z / 2.0f;
            offset = {x, y, z};
            break;
        }
        case 2:
        case 3:
            // The offset is the part's place relative to the centre of the whole mesh, so the
            // pieces start out assembled.
            offset = *data.GetPartCentre(part) - BoxCentre(WholeBox(data));
            break;
        case 6:
        case 7: {
            // Spaces the burst evenly round the placement direction, at half the radius. With
            // eight particles, index 2 sits at 90 degrees.
            const float angle =
                kTwoPi / static_cast<float>(definition.particlesPerSpawn) * static_cast<float>(burstIndex);
            offset = pm::TransformCoord(m_PlacementUp, pm::RotationAxis(m_PlacementDirection, angle)) *
                     (definition.radius * 0.5f);
            break;
        }
        default:
            break;
    }
    offset = {offset.x * hostScale.x, offset.y * hostScale.y, offset.z * hostScale.z};
    // Kept in the host's axes, before the turn into the world, so that a particle following its
    // host can be turned again with the host's current frame.
    particle.spawnOffset = offset;

    const pm::Vec3 position = burst.origin + pm::TransformCoord(offset, burst.frame);
    PlaceParticle(element, position);
    const pm::Vec3 launch = pm::Normalize(position - burst.basePoint);

    const tbProjectModel* model = data.GetModel();
    float speed = 0.0f;
    if (IsRing(definition.shape) || (model != nullptr && model->crossSection != 0)) {
        const float area = CrossSection(definition, box, launch, m_Instance->GetUp());
        speed = FallOff(definition, pm::Length(position - burst.origin)) * area;
    } else {
        // After the division by 100 below, this is 1 to 1.5 times the inner speed, in units of
        // gravity.
        speed = definition.innerSpeed * (100.0f + 50.0f * Random01());
    }
    const float velocity = speed * Tamber::GetInstance()->GetGravity() / 100.0f;
    // Fall speed counts downwards, so an upward launch gives a negative value that gravity later
    // raises.
    particle.fallSpeed = -launch.y * velocity;
    particle.horizontalSpeed = std::sqrt((launch.x * velocity) * (launch.x * velocity) +
                                         (launch.z * velocity) * (launch.z * velocity));
    // A vertical launch has no level part to normalise. The stand-by heading does not move the
    // particle, because its horizontal speed is then zero.
    const pm::Vec3 heading = launch.x == 0.0f && launch.z == 0.0f
                                 ? pm::Vec3{0.0f, 0.0f, 1.0f}
                                 : pm::Normalize(pm::Vec3{launch.x, 0.0f, launch.z});

    const float ax = Random01();
    const float ay = Random01();
    const float az = Random01();
    const pm::Vec3 axis1 = pm::Normalize(pm::Vec3{ax, ay, az});
    const pm::Vec3 level = axis1.x == 0.0f && axis1.z == 0.0f
                               ? pm::Vec3{0.0f, 0.0f, 1.0f}
                               : pm::Normalize(pm::Vec3{axis1.x, 0.0f, axis1.z});
    // A quarter turn of the level direction is perpendicular to axis1, and turning it about axis1
    // keeps it so. With the cross product, the three spin axes are mutually perpendicular.
    const pm::Vec3 axis2 = pm::TransformCoord(pm::TransformCoord(level, pm::RotationY(kHalfPi)),
                                              pm::RotationAxis(axis1, Random01()));
    particle.spinAxes = {axis1, axis2, pm::Normalize(pm::Cross(axis1, axis2))};
    for (float& rate : particle.spinRates) {
        // Faster particles may spin faster: the rate lies within 5 percent of the velocity either
        // way, so a velocity of 20 gives -1 to 1.
        rate = (2.0f * Random01() - 1.0f) * velocity * 0.05f;
    }
    particle.spinAngles = {};

    // The frame at emission stays with the particle, so a later turn of the host does not change
    // this matrix.
    particle.baseMatrix = burst.frame;
    PoseParticle(element, position, heading);
}

// For a host element, what gets disabled is the owner of its group, not the element alone. Without
// such an owner nothing happens, and m_Host is left as it is.
void tbParticleEmitter::DisableHost() {
    if (m_HostElement != nullptr) {
        if (tbGroup* group = m_HostElement->GetOwner(); group != nullptr && group->GetOwner() != nullptr) {
            group->GetOwner()->SetEnabled(0);
        }
        return;
    }
    if (m_Host != nullptr) {
        m_Host->SetEnabled(0);
    }
}

}  // namespace Tamber::Particle
