/*
 * Advances an emitter by one step. Step moves the live particles, releases the emitter once it has
 * finished, and otherwise lets it spawn; as spawning comes last, a new particle first moves on the
 * next step. UpdateParticle takes a slot through motion, contacts, spin, growth, texture, fades,
 * tint and terrain, and hides it at the first stage that ends its life. The texture cell and alpha
 * live in the element's parameters between steps, while times, speeds and colours live in its
 * particle state.
 */
#include <cmath>

#include "engine/core/Element/IInstance.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/Mesh/ProjectObject.h"
#include "engine/particle/ParticleEmitter/ParticleEmitter.h"
#include "engine/particle/ParticleEmitter/ParticleFrames.h"
#include "engine/terrain/interfaces/ITerrain.h"

namespace Tamber::Particle {
namespace {

namespace pm = platform::math;

constexpr float kTwoPi = 6.2831855f;
constexpr float kLowestHeight = -100.0f;
// The last of five cells starts at 0.8, both along a row and down the sheet.
constexpr float kLastCell = 0.8f;
constexpr float kRowStep = 0.2f;
// Of the fade and colour modes: what their times count.
constexpr int kByAge = 1;
// Fade-in and colour use modes 1 and 2, fade-out uses 3 and 4.
constexpr int kByAnimation = 2;
constexpr int kFadeOutByAge = 3;
constexpr int kFadeOutByAnimation = 4;

// How far the texture animation is through the sheet: 0.04 on the first
// cell, 1 on the last.
float AnimationPosition(float u, float v) {
    // At u 0.4 and v 0.2 this gives 8 / 25 = 0.32, the eighth cell.
    return (25.0f * v + 5.0f * (u + 0.2f)) / 25.0f;
}

// 0 at or before `start`, 1 at or after `end`, linear between.
float Ramp(float t, float start, float end) {
    // Testing both ends first means the division is reached only with start below end. Equal or
    // reversed times turn the ramp into a jump at start.
    if (t <= start) {
        return 0.0f;
    }
    if (t >= end) {
        return 1.0f;
    }
    return (t - start) / (end - start);
}

// Moves the texture cell on; false when a play-once animation has shown its
// last cell.
bool Animate(const tbProjectObject& definition, float frameScale, float& u, float& v) {
    // Mode 1 runs along a row, mode 2 down a column, and mode 3 along the rows from top to bottom.
    // Other modes leave the cell alone.
    const int mode = definition.animationMode;
    const bool once = (definition.flags & tbProjectObject::kPlayOnce) != 0;
    // At a frame scale of 1, a speed of 30 moves one whole cell, 0.2, per step.
    const float step = definition.animationSpeed / (30.0f / frameScale) / 5.0f;
    if (mode == 1 || mode == 3) {
        u += step;
        // Mode 3 must also have reached the last row; reaching the last column of an earlier row
        // just leads on to the next.
        if (once && u >= kLastCell && (mode == 1 || v >= kLastCell)) {
            return false;
        }
        if (u >= 1.0f) {
            // Taking off only the whole part keeps the overshoot, so 1.05 becomes 0.05 and the
            // pace stays even.
            u -= std::trunc(u);
            if (mode == 3) {
                v += kRowStep;
                if (v >= 1.0f) {
                    v -= std::trunc(v);
                }
            }
        }
    } else if (mode == 2) {
        v += step;
        if (once && v >= kLastCell) {
            return false;
        }
        if (v >= 1.0f) {
            v -= std::trunc(v);
        }
    }
    return true;
}

// The particle's alpha after its fades; false when a particle that dies
// faded has faded out.
bool Fade(const tbProjectObject& definition, const tbParticleState& particle, float animation, float& alpha) {
    bool faded = false;
    bool fadingIn = false;
    // Once a fade-out has lowered the alpha, this runs again. By age, past the fade-in's end, it
    // gives 1 and the fade-out below starts from there.
    if (definition.fadeInMode != 0 && alpha < 1.0f) {
        faded = true;
        if (definition.fadeInMode == kByAge || definition.fadeInMode == kByAnimation) {
            const float t = definition.fadeInMode == kByAnimation ? animation : particle.age;
            alpha = Ramp(t, particle.fadeInStart, particle.fadeInEnd);
            fadingIn = alpha < 1.0f;
        }
    }
    // Fade-out waits until the fade-in is complete. By age, with a fade-in from 0 to 1 and a
    // fade-out from 3 to 5, age 4 gives 1 and then 0.5.
    if (!fadingIn && definition.fadeOutMode != 0 && alpha > 0.0f) {
        faded = true;
        if (definition.fadeOutMode == kFadeOutByAge || definition.fadeOutMode == kFadeOutByAnimation) {
            const float t = definition.fadeOutMode == kFadeOutByAnimation ? animation : particle.age;
            alpha = 1.0f - Ramp(t, particle.fadeOutStart, particle.fadeOutEnd);
        }
    }
    return !(faded && (definition.flags & tbProjectObject::kDiesFaded) != 0 && alpha == 0.0f);
}

// Blends the colour from start to end over the particle's own times. A colour that has reached the
// end is left there, so a looping animation does not start the blend again.
void Tint(const tbProjectObject& definition, tbParticleState& particle, float animation) {
    const int mode = definition.colourMode;
    const pm::Vec3& end = particle.endColour;
    const pm::Vec3& now = particle.colour;
    if ((mode != kByAge && mode != kByAnimation) || (now.x == end.x && now.y == end.y && now.z == end.z)) {
        return;
    }
    const float t = mode == kByAnimation ? animation : particle.age;
    if (t <= particle.colourStart) {
        particle.colour = particle.startColour;
    } else if (t >= particle.colourEnd) {
        particle.colour = end;
    } else {
        const float k = (t - particle.colourStart) / (particle.colourEnd - particle.colourStart);
        particle.colour = particle.startColour + (end - particle.startColour) * k;
    }
}

}  // namespace

// Returns 1 on each path, so the result does not tell whether anything was done. An inactive
// emitter neither moves nor spawns particles.
int tbParticleEmitter::Step() {
    if (m_Active == 0) {
        return 1;
    }
    const tbIMeshData* data = ParticleMeshData();
    if (data == nullptr) {
        return 1;
    }
    const float frameScale = Tamber::GetInstance()->GetFrameScale();
    const bool anyAlive = UpdateParticles(*data, frameScale);
    // Landed particles do not count as alive, so they do not hold back the release. The return
    // straight after it keeps a released emitter from spawning.
    if (m_Definition->persistent == 0 && !anyAlive &&
        (m_Definition->spawnLimit != -1 || m_HideHostWhenDone == 1) && m_SpawnCount >= m_MaxSpawns) {
        Release();
        return 1;
    }
    SpawnParticles(*data, frameScale);
    return 1;
}

// Visits the whole pool even after a live particle is found, because the visit is what moves the
// others.
bool tbParticleEmitter::UpdateParticles(const tbIMeshData& data, float frameScale) {
    Tamber& root = *Tamber::GetInstance();
    const float frameDelta = root.GetFrameDelta();
    const float gravity = root.GetGravity();
    const tbProjectModel* model = data.GetModel();
    bool anyAlive = false;
    for (int slot = 0; slot < GetPoolSize(); ++slot) {
        if (UpdateParticle(slot, data, model, frameScale, frameDelta, gravity)) {
            anyAlive = true;
        }
    }
    return anyAlive;
}

// Returns true when the particle got as far as its new pose, including the step in which it lands.
// False means the slot was free, retired or already at rest, or that the particle was hidden in
// this step.
bool tbParticleEmitter::UpdateParticle(int slot, const tbIMeshData& data, const tbProjectModel* model,
                                       float frameScale, float frameDelta, float gravity) {
    const tbProjectObject& definition = *m_Definition;
    tbElement& element = *GetParticle(slot);
    tbParticleState& particle = element.Particle();
    // A landed particle stops here and keeps its height, so the spawn search does not take its
    // slot as free.
    if (particle.moving == 0) {
        return false;
    }
    pm::Vec3 position = element.GetPosition();
    if (position.y == kFreeHeight || position.y == kRetiredHeight) {
        return false;
    }
    particle.age += frameDelta;
    if (definition.gravity == 1) {
        // Gravity acts before the move: with a fall speed of -2, gravity 0.5 and a frame scale of
        // 1, the particle rises by 1.5.
        particle.fallSpeed += gravity * frameScale;
    }
    const pm::Vec3 previous = position;
    const pm::Vec3 heading = element.GetDirection();
    // A following particle is placed afresh from the host's current pose and its stored offset, so
    // its speeds have no effect on its position.
    if (definition.followHost == 1) {
        const tbHostPose host = ReadHostPose();
        const pm::Matrix frame = HostRotation(host.direction, host.up);
        position = host.position + pm::TransformCoord(m_PlacementPosition, frame) +
                   pm::TransformCoord(particle.spawnOffset, frame);
    } else {
        position.y -= particle.fallSpeed * frameScale;
        position.x += particle.horizontalSpeed * frameScale * heading.x;
        position.z += particle.horizontalSpeed * frameScale * heading.z;
    }
    PlaceParticle(element, position);
    if ((definition.flags & tbProjectObject::kDiesLow) != 0 && position.y < kLowestHeight) {
        HideParticle(slot);
        return false;
    }
    // Variant 0 decides for the whole pool whether contacts are tested. Its flag is checked first,
    // so other models don't pay for a pick per particle.
    const tbProjectModelMesh* first = VariantOf(model, 0);
    if (first != nullptr && (first->flags & tbProjectModelMesh::kPickedForContacts) != 0 &&
        TouchesSomething(slot, previous, position, model)) {
        HideParticle(slot);
        return false;
    }

    for (std::size_t k = 0; k < particle.spinAngles.size(); ++k) {
        float& angle = particle.spinAngles[k];
        angle += particle.spinRates[k] * frameScale;
        // One correction is enough while a step turns less than a full circle: 6.2 plus 0.2
        // becomes about 0.117.
        if (angle >= kTwoPi) {
            angle -= kTwoPi;
        }
        if (angle <= -kTwoPi) {
            angle += kTwoPi;
        }
    }

    const float size = element.GetScale().x;
    // Growth reads x and writes the result to the three axes, so a growing particle becomes
    // uniform in scale. The clamp lands exactly on the limit, which lets the comparison stop
    // further growth: 0.95 plus 0.1 with a limit of 1 gives 1.
    if (definition.growth != 0.0f && size != definition.scaleLimit) {
        float grown = size + definition.growth * frameScale;
        grown = definition.growth > 0.0f ? std::min(grown, definition.scaleLimit)
                                         : std::max(grown, definition.scaleLimit);
        element.SetWorldScale({grown, grown, grown});
    }

    float u = element.GetParam1();
    float v = element.GetParam2();
    // The cell moves first because fades and tint may be timed by the animation position it gives.
    if (!Animate(definition, frameScale, u, v)) {
        HideParticle(slot);
        return false;
    }
    element.SetParam1(u);
    element.SetParam2(v);
    const float animation = AnimationPosition(u, v);

    float alpha = element.GetParam4();
    if (!Fade(definition, particle, animation, alpha)) {
        HideParticle(slot);
        return false;
    }
    element.SetParam4(alpha);
    Tint(definition, particle, animation);

    const tbProjectModelMesh* variant = VariantOf(model, slot);
    if (m_Terrain != nullptr && variant != nullptr &&
        (variant->flags & tbProjectModelMesh::kFollowsTerrain) != 0) {
        float height = 0.0f;
        float slope = 0.0f;
        // A particle over a spot for which the terrain gives no height is hidden.
        if (m_Terrain->GetHeight(height, slope, position.x, position.z) != 1) {
            HideParticle(slot);
            return false;
        }
        const pm::Box& box = *data.GetPartBoundingBox(VariantIndex(*model, slot));
        const float half = model->crossSection != 0 ? 0.5f : (box.max.y - box.min.y) * 0.5f;
        // Raises the rest height by half the scaled part, so its underside meets the ground:
        // height 10, a box 2 high and a scale of 3 give 13.
        const float ground = height + element.GetScale().y * half;
        if (position.y < ground) {
            position.y = ground;
            PlaceParticle(element, position);
            // Landed: it keeps its place and look until a restart.
            particle.moving = 0;
        }
    }

    PoseParticle(element, position, heading);
    return true;
}

// Tests the path of this step, from the old position to the new one, so a fast particle does not
// skip over thin things. The caller hides the particle only afterwards, so contact attachments are
// made while its element is still at the new position.
bool tbParticleEmitter::TouchesSomething(int slot, const pm::Vec3& from, const pm::Vec3& to,
                                         const tbProjectModel* model) {
    Tamber& root = *Tamber::GetInstance();
    // The pick's inputs and result are shared through the root. Clearing the result first keeps an
    // earlier hit from being read as this one, also when there is no event manager to fire on.
    root.SetPickResult({});
    root.SetPickFilter(1);
    root.SetPickRay(from, to);
    if (m_Registered != nullptr) {
        m_Registered->Fire(Events::kPick);
    }
    const tbPickResult hit = root.GetPickResult();
    // A hit of 2 ends the particle without attachments; a hit of 1 goes on to those of the mesh it
    // met and its own.
    if (hit.hit == 2) {
        return true;
    }
    if (hit.hit != 1) {
        return false;
    }
    // Every mesh kind answers a pick with its own interface, a tbIMesh.
    const auto* hitMesh = static_cast<const tbIMesh*>(hit.entity);
    const tbIMeshData* hitData = FirstMeshData(hitMesh);
    const tbProjectModel* hitModel = hitData != nullptr ? hitData->GetModel() : nullptr;
    // The hit part must be a valid index into the model's parts before its attachments are read.
    if (hitModel != nullptr && hit.element != nullptr && hit.part >= 0 &&
        static_cast<std::size_t>(hit.part) < hitModel->parts.size() &&
        !hitModel->parts[static_cast<std::size_t>(hit.part)].attachments.empty()) {
        Attach(hitModel->parts[static_cast<std::size_t>(hit.part)].attachments, hit.element, hit.part,
               *hitModel, tbAttachMode::kContact, nullptr, m_Registered, hitMesh, hit.instance);
    }
    const tbProjectModelMesh* variant = VariantOf(model, slot);
    if (variant != nullptr && !variant->attachments.empty()) {
        Attach(variant->attachments, GetParticle(slot), VariantIndex(*model, slot), *model,
               tbAttachMode::kContact, nullptr, m_Registered, m_Mesh, m_Instance);
    }
    return true;
}

}  // namespace Tamber::Particle
