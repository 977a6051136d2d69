/*
 * Scatters entities along a spline. Run walks the spline from a random start to a random end; at
 * each stop FindProfile picks the cross section that applies, Sweep walks across its width, and
 * Place decides for each group whether its templates go there. Entities from an earlier run are
 * switched off first and then used again in list order, with new instances appended once they run
 * out. Random values are drawn as the walk goes, so adding, removing or reordering a draw changes
 * the placements after it.
 */
#include "engine/spline/Distribution/EntityDistribution.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Helpers/Random.h"
#include "engine/spline/Spline/Spline.h"
#include "platform/math/Math.h"

namespace Tamber {

namespace pm = platform::math;

namespace {

// The slope thresholds of mode 4, radians (25 and 15 degrees).
constexpr float kSteepAngle = 0.43633232f;
constexpr float kFlatAngle = 0.2617994f;
// Split into an older and a newer half of four by RingSaysPlace, whose loop and divisors use the
// number 4 directly.
constexpr std::size_t kRingSize = 8;

float Sample(float min, float max) {
    // A draw of 0 gives min and one of 32767 gives max. Equal bounds give a fixed value but still
    // use up a draw.
    return min + (static_cast<float>(Rand()) / 32767.0f) * (max - min);
}

pm::Vec3 Sample(const pm::Vec3& min, const pm::Vec3& max) {
    const float x = Sample(min.x, max.x);
    const float y = Sample(min.y, max.y);
    const float z = Sample(min.z, max.z);
    return {x, y, z};
}

// The profile that applies at a stop: one curve, or two blended by `blend`.
struct Profile {
    const tbISpline* first = nullptr;
    // Null means that `first` applies alone and `blend` is not used.
    const tbISpline* second = nullptr;
    float blend = 0.0f;
    float width = 0.0f;
};

// The distance along a profile to node position `nodes` (whole nodes, then
// the fraction of the next one's segment); node indices past the profile
// stop at its end.
float DistanceToNode(const tbISpline& curve, float nodes) {
    // Written as a negation so that NaN also ends here.
    if (!(nodes > 0.0f)) {
        return 0.0f;
    }
    // Limits the value while it is still a float, since converting one beyond the range of int is
    // undefined. With segments of 2, 3 and 4, position 1.5 gives 2 + 3 * 0.5 = 3.5.
    const int whole = static_cast<int>(std::min(std::floor(nodes), static_cast<float>(curve.GetNodeCount())));
    float distance = 0.0f;
    for (int i = 0; i < whole; ++i) {
        distance += curve.GetNode(i)->GetLength();
    }
    // At the end of the profile there is no further node to take a fraction of.
    if (whole < curve.GetNodeCount()) {
        distance += curve.GetNode(whole)->GetLength() * (nodes - std::floor(nodes));
    }
    return distance;
}

float ProfileDistance(const Profile& profile, float nodes) {
    const float first = DistanceToNode(*profile.first, nodes);
    if (profile.second == nullptr) {
        return first;
    }
    // Blends the two distances, not the node positions: 4 and 8 at a blend of 0.25 give 5.
    return first + (DistanceToNode(*profile.second, nodes) - first) * profile.blend;
}

// The profile's point and up at `fraction` of its width.
void EvaluateProfile(const Profile& profile, float fraction, pm::Vec3& position, pm::Vec3& up) {
    const tbSplineStep first = profile.first->Evaluate(fraction);
    position = first.position;
    up = first.up;
    if (profile.second != nullptr) {
        // Both curves are read at the same fraction, so profiles of different length are matched
        // by relative position.
        const tbSplineStep second = profile.second->Evaluate(fraction);
        position = pm::Lerp(position, second.position, profile.blend);
        up = pm::Lerp(up, second.up, profile.blend);
    }
}

// The box over the boxes of the group's templates (the first six values of
// each one's model block; templates without one add nothing).
pm::Box Footprint(const tbEntityGroup& group) {
    // Starts inside out so that the first block found replaces both corners. If no template has a
    // block it stays so, the half sizes come out as -1000000, and the area test in Place then
    // passes at ordinary distances.
    pm::Box box{{1000000.0f, 1000000.0f, 1000000.0f}, {-1000000.0f, -1000000.0f, -1000000.0f}};
    for (tbIEntity* entity : group.templates) {
        const std::uint32_t* block = entity->GetModelBlock();
        if (block == nullptr) {
            continue;
        }
        float values[6];
        for (int i = 0; i < 6; ++i) {
            // The block stores floats as raw 32-bit words, so the bits are reinterpreted and not
            // converted as numbers.
            values[i] = std::bit_cast<float>(block[i]);
        }
        box.min = pm::Minimize(box.min, {values[0], values[1], values[2]});
        box.max = pm::Maximize(box.max, {values[3], values[4], values[5]});
    }
    return box;
}

// What a distribution keeps while it walks: the profile search, the mode 4
// ring and the reuse of earlier entities.
class Distribution {
public:
    Distribution(const tbSpline& spline, const tbDistributeEntityDesc& desc, std::vector<tbINode*>& entities)
        : m_Spline(spline), m_Desc(desc), m_Entities(entities), m_Reusable(entities.size()) {}

    void Run();

private:
    void FindProfile(float fraction);
    void Sweep(float distance, const tbSplineStep& step);
    void Place(const tbEntityGroup& group, float distance, float across, const tbSplineStep& step);
    bool RingSaysPlace(pm::Vec3& position, const pm::Vec3& up);
    float AlongFraction(float distance) const {
        // A range of zero length has a single stop, which counts as fraction 0 and avoids a
        // division by zero.
        return m_End > m_Start ? (distance - m_Start) / (m_End - m_Start) : 0.0f;
    }

    const tbSpline& m_Spline;
    const tbDistributeEntityDesc& m_Desc;
    std::vector<tbINode*>& m_Entities;
    // The list size before the run. Instances appended during the run lie beyond it and are not
    // taken for reuse.
    std::size_t m_Reusable;
    std::size_t m_Reuse = 0;
    float m_Length = 0.0f;
    float m_Start = 0.0f;
    float m_End = 0.0f;
    // The profile search goes on from the section found last; once it runs
    // off the end, the last profile found stays.
    std::size_t m_Section = 0;
    bool m_SearchDone = false;
    bool m_HaveProfile = false;
    Profile m_Profile;
    // The sampled limits across the profile, as distances and not fractions. Sweep sets them at
    // each stop that has a profile, and Place rejects points outside them.
    float m_Low = 0.0f;
    float m_High = 0.0f;
    std::array<std::pair<pm::Vec3, pm::Vec3>, kRingSize> m_Ring{};
    std::size_t m_RingIndex = 0;
};

void Distribution::Run() {
    for (tbINode* entity : m_Entities) {
        // Entities that this run does not reach stay disabled but remain in the list for a later
        // one. The list must hold no null entries.
        entity->SetEnabled(0);
    }
    m_Length = m_Spline.GetLength();
    // The z parts of the bounds are fractions of the spline length. With length 100, start 0.25,
    // end 0.75 and step 25 the stops are 25, 50 and 75; the end itself is included.
    m_Start = Sample(m_Desc.startMin.z, m_Desc.startMax.z) * m_Length;
    m_End = Sample(m_Desc.endMin.z, m_Desc.endMax.z) * m_Length;
    if (m_End < m_Start) {
        return;
    }
    float distance = m_Start;
    while (distance <= m_End) {
        const float fraction = m_Length > 0.0f ? std::clamp(distance / m_Length, 0.0f, 1.0f) : 0.0f;
        const tbSplineStep step = m_Spline.GetStepAtDistance(distance);
        // Slope samples of one stop must not be combined with those of the next.
        m_RingIndex = 0;
        FindProfile(fraction);
        Sweep(distance, step);
        // Checked after the sweep, so a step of zero or less still gives one stop. Past this line
        // both bounds are positive, which makes the distance grow and the loop end.
        if (m_Desc.stepMin.z <= 0.0f || m_Desc.stepMax.z <= 0.0f) {
            return;
        }
        distance = distance + Sample(m_Desc.stepMin.z, m_Desc.stepMax.z);
    }
}

// Expects the sections in ascending position and goes on from the last one found, which works
// because Run's fraction does not decrease.
void Distribution::FindProfile(float fraction) {
    const auto& sections = m_Desc.crossSections;
    if (m_SearchDone || sections.empty()) {
        return;
    }
    for (std::size_t i = m_Section; i < sections.size(); ++i) {
        const Spline::tbCrossSectionDesc* section = sections[i];
        if (section == nullptr || section->spline == nullptr || section->position > fraction) {
            continue;
        }
        const Spline::tbCrossSectionDesc* next = i + 1 < sections.size() ? sections[i + 1] : nullptr;
        // The last section, or one followed by an entry without a spline, applies unblended.
        if (next == nullptr || next->spline == nullptr) {
            m_Profile = {section->spline, nullptr, 0.0f, section->spline->GetLength()};
        } else if (next->position > fraction) {
            // The divisor is positive, since section->position <= fraction < next->position.
            // Sections at 0 and 0.5 with widths 4 and 8 give, at fraction 0.25, a blend of 0.5 and
            // a width of 6.
            const float blend = (fraction - section->position) / (next->position - section->position);
            const float first = section->spline->GetLength();
            m_Profile = {section->spline, next->spline, blend,
                         first + (next->spline->GetLength() - first) * blend};
        } else {
            continue;
        }
        // Keeps this index and not the next, as the following stop may lie between the same two
        // sections.
        m_Section = i;
        m_HaveProfile = true;
        return;
    }
    m_SearchDone = true;
}

// Without a profile, or with a mode not listed, the range is the single point 0, so the groups are
// tried once.
void Distribution::Sweep(float distance, const tbSplineStep& step) {
    float from = 0.0f;
    float to = 0.0f;
    if (m_HaveProfile) {
        const float width = m_Profile.width;
        m_Low = Sample(m_Desc.startMin.x, m_Desc.startMax.x) * width;
        m_High = Sample(m_Desc.endMin.x, m_Desc.endMax.x) * width;
        switch (m_Desc.mode) {
            case 0:
                from = to = width / 2.0f;
                break;
            case 1:
            case 4:
            case 8:
                from = m_Low;
                to = m_High;
                break;
            case 2: {
                const float first = Sample(m_Desc.firstNodeMin.x, m_Desc.firstNodeMax.x);
                const float last = Sample(m_Desc.lastNodeMin.x, m_Desc.lastNodeMax.x);
                // Node positions can only narrow the sampled limits. If the range turns out empty,
                // nothing is placed at this stop.
                from = std::max(m_Low, ProfileDistance(m_Profile, first));
                to = std::min(m_High, ProfileDistance(m_Profile, last));
                break;
            }
            default:
                break;
        }
    }
    float across = from;
    while (across <= to) {
        for (const tbEntityGroup* group : m_Desc.groups) {
            if (group != nullptr) {
                Place(*group, distance, across, step);
            }
        }
        // As along the spline, a step of zero or less allows one pass and then stops.
        if (m_Desc.stepMin.x <= 0.0f || m_Desc.stepMax.x <= 0.0f) {
            return;
        }
        across = across + Sample(m_Desc.stepMin.x, m_Desc.stepMax.x);
    }
}

// Looks for the edge between a slope and flatter ground in the last eight samples by comparing the
// average up of the older four with that of the newer four. Older ups averaging y 0.8 (about 37
// degrees) followed by newer ones averaging y 0.98 (about 11 degrees) with positive x count as
// rising. The caller's position is replaced on success.
bool Distribution::RingSaysPlace(pm::Vec3& position, const pm::Vec3& up) {
    m_Ring[m_RingIndex % kRingSize] = {position, up};
    ++m_RingIndex;
    // The index has already moved on, so the eighth sample is the first that can give an answer.
    if (m_RingIndex < kRingSize) {
        return false;
    }
    // From the oldest: the entry the next sample would overwrite.
    auto entry = [&](std::size_t age) -> const std::pair<pm::Vec3, pm::Vec3>& {
        return m_Ring[(m_RingIndex + age) % kRingSize];
    };
    float oldY = 0.0f;
    float newY = 0.0f;
    float newX = 0.0f;
    for (std::size_t age = 0; age < 4; ++age) {
        oldY += entry(age).second.y;
        newY += entry(age + 4).second.y;
        newX += entry(age + 4).second.x;
    }
    const float oldAngle = std::acos(oldY / 4.0f);
    const float newAngle = std::acos(newY / 4.0f);
    const float newSide = newX / 4.0f;
    const bool rising = oldAngle > kSteepAngle && newAngle < kFlatAngle && newSide > 0.0f;
    const bool falling = oldAngle < kFlatAngle && newAngle > kSteepAngle && newSide < 0.0f;
    if (!rising && !falling) {
        return false;
    }
    // The newest of the older half, the last sample before the change. Restarting the ring means
    // eight fresh samples are needed before the next hit.
    position = entry(3).first;
    m_RingIndex = 0;
    return true;
}

void Distribution::Place(const tbEntityGroup& group, float distance, float across, const tbSplineStep& step) {
    pm::Vec3 offset;
    if (group.offsetSpline != nullptr) {
        // The offset curve is drawn at unit scale and grows with the length of the spline.
        offset = group.offsetSpline->Evaluate(AlongFraction(distance)).position * m_Length;
    }
    pm::Vec3 position = offset + Sample(group.offsetMin, group.offsetMax);
    pm::Vec3 up{0.0f, 1.0f, 0.0f};
    float onProfile = 0.0f;
    if (m_HaveProfile) {
        // On a profile only the x of the offset counts: it shifts the point across, and the
        // curve's own point then replaces the position.
        onProfile = position.x + across;
        if (onProfile < m_Low || onProfile > m_High) {
            return;
        }
        EvaluateProfile(m_Profile, onProfile / m_Profile.width, position, up);
    }
    if (m_Desc.mode == 4 && !RingSaysPlace(position, up)) {
        return;
    }
    if (m_Desc.mode == 8 && m_HaveProfile) {
        const int segment = m_Profile.first->GetSegmentAt(onProfile / m_Profile.width);
        // Mode 8 leaves segments 2 to 6 empty, judged on the first curve even when two are
        // blended.
        if (segment >= 2 && segment <= 6) {
            return;
        }
    }
    if ((group.flags & 1) != 0) {
        const pm::Box box = Footprint(group);
        const float halfX = (box.max.x - box.min.x) / 2.0f;
        const float halfZ = (box.max.z - box.min.z) / 2.0f;
        // Before any profile applies the area has no width.
        const float low = m_HaveProfile ? m_Low : 0.0f;
        const float high = m_HaveProfile ? m_High : 0.0f;
        // The whole footprint has to fit, not just its centre: with a start of 10 and a half depth
        // of 2, the first distance that passes is 12.
        if (!(m_Start <= distance - halfZ && distance + halfZ <= m_End && low <= across - halfX &&
              across + halfX <= high)) {
            return;
        }
    }
    pm::Vec3 centre;
    if (group.exclusionSpline != nullptr) {
        centre = group.exclusionSpline->Evaluate(AlongFraction(distance)).position * m_Length;
    }
    const pm::Vec3 half = Sample(group.exclusionMin, group.exclusionMax);
    // Compared before the transform, in the space of the spline step. The strict signs mean that a
    // half size of 0 on any axis excludes nothing.
    const bool excluded = position.x > centre.x - half.x && position.x < centre.x + half.x &&
                          position.y > centre.y - half.y && position.y < centre.y + half.y &&
                          position.z > centre.z - half.z && position.z < centre.z + half.z;
    if (excluded) {
        return;
    }
    const pm::Vec3 world = pm::TransformCoord(position, step.matrix);
    const pm::Vec3 scale = Sample(group.scaleMin, group.scaleMax);
    pm::Vec3 rotation;
    if (group.headingOnly != 0) {
        // Flattens the forward direction so that the entity turns with the spline but stays
        // upright on slopes.
        VectorsToAngles(rotation, pm::Normalize(pm::Vec3{step.forward.x, 0.0f, step.forward.z}),
                        {0.0f, 1.0f, 0.0f});
    } else {
        VectorsToAngles(rotation, step.forward, step.up);
    }
    rotation = rotation + Sample(group.rotationMin, group.rotationMax);
    // The templates of a group share one position, scale and rotation; they are parts of one
    // placement.
    for (tbIEntity* entity : group.templates) {
        tbINode* placed = nullptr;
        if (m_Reuse < m_Reusable) {
            placed = m_Entities[m_Reuse];
            placed->SetPosition(world);
            placed->SetScale(scale);
            placed->SetEnabled(1);
        } else if (entity != nullptr) {
            placed = entity->CreateInstance(L"Entity Instance", world, scale, rotation, 0);
            if (placed != nullptr) {
                m_Entities.push_back(placed);
            }
        }
        if (placed != nullptr && group.headingOnly == 0) {
            placed->SetDirection(step.forward);
            placed->SetUp(step.up);
        }
        // Counts null templates too, so each template uses up one place in the reuse order.
        ++m_Reuse;
    }
}

}  // namespace

// `entities` is both input and output: passing the same list again lets the next run reuse its
// instances. The walking state lives in a temporary, so nothing else carries over between calls.
int DistributeEntities(const tbSpline& spline, const tbDistributeEntityDesc& desc,
                       std::vector<tbINode*>& entities) {
    Distribution(spline, desc, entities).Run();
    return 1;
}

}  // namespace Tamber
