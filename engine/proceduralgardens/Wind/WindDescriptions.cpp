/*
 * Fills the key lists of the velocity and direction descriptions, either one key at a time or as a
 * random velocity sequence. Keys are appended in call order, which is also the index GetKey takes,
 * and each description owns its keys.
 */
#include "engine/proceduralgardens/Wind/WindDescriptions.h"

#include "engine/core/Helpers/Random.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/proceduralgardens/Wind/WindDescs.h"

namespace Tamber::ProceduralGardens {
namespace {

float NextFraction() {
    // A draw equal to kRandMax gives exactly 1, so the upper bound of a range can be reached.
    return static_cast<float>(Rand()) / static_cast<float>(kRandMax);
}

}  // namespace

tbWindVelocityDesc::tbWindVelocityDesc(const tbIParameters* desc)
    : tbWindKeys(&RequireDesc<tbDescWindVelocityDesc>(desc, L"WindVelocity constructor error")) {}

int tbWindVelocityDesc::AddKey(float speed, float turnRate, float easingRate, float hold, bool easeOut,
                               bool easeIn) {
    // The key is filled by position, and easingRate is third among the parameters but last in the
    // struct; keep the two orders apart when adding a field.
    m_Keys.push_back(std::make_unique<tbWindVelocityKey>(
        tbWindVelocityKey{speed, turnRate, hold, easeOut ? 1 : 0, easeIn ? 1 : 0, easingRate}));
    return 1;
}

int tbWindVelocityDesc::AddRandomKeys(float minimumSpeed, float maximumSpeed, float minimumEasingRate,
                                      float maximumEasingRate, float minimumTurnRate, float maximumTurnRate,
                                      float minimumHold, float maximumHold, int count) {
    // Replaces the existing keys, so pointers got from GetKey before this call dangle. A count of
    // zero or less leaves the list empty.
    m_Keys.clear();
    // Both bounds must be non-zero for any turning: 0 to 0.5 gives a turn rate of 0 for every key.
    const bool turns = minimumTurnRate != 0.0f && maximumTurnRate != 0.0f;
    for (int k = 0; k < count; ++k) {
        // Separate statements fix the order of the draws: four per key, or three without turning.
        // With speeds 2 to 6, r1 = 0.25 gives 3.
        const float r1 = NextFraction();
        const float r2 = NextFraction();
        const float r3 = turns ? NextFraction() : 0.0f;
        const float r4 = NextFraction();
        const float speed = minimumSpeed + (maximumSpeed - minimumSpeed) * r1;
        const float easingRate = minimumEasingRate + (maximumEasingRate - minimumEasingRate) * r2;
        const float turnRate = turns ? minimumTurnRate + r3 * (maximumTurnRate - minimumTurnRate) : 0.0f;
        const float hold = minimumHold + r4 * (maximumHold - minimumHold);
        AddKey(speed, turnRate, easingRate, hold, true, true);
    }
    return 1;
}

tbWindDirectionDesc::tbWindDirectionDesc(const tbIParameters* desc)
    : tbWindKeys(&RequireDesc<tbDescWindDirectionDesc>(desc, L"WindDirection constructor error")) {}

int tbWindDirectionDesc::AddKey(float yaw, float pitch, float thirdValue, float pitchRateFactor, float hold,
                                bool firstFlag, bool secondFlag) {
    m_Keys.push_back(std::make_unique<tbWindDirectionKey>(tbWindDirectionKey{
        yaw, pitch, thirdValue, pitchRateFactor, hold, firstFlag ? 1 : 0, secondFlag ? 1 : 0}));
    return 1;
}

}  // namespace Tamber::ProceduralGardens
