/*
 * Tests when an emitter spawns, how a burst fills the pool and which start values its particles
 * get. The timing cases check the interval, the trigger and the counting of bursts; the placement
 * cases compare positions, speeds and scales with values worked out by hand. The seeded case
 * replays the random generator beside the emitter, so it depends on the exact order in which
 * values are drawn.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Helpers/Random.h"
#include "engine/particle/tests/ParticleFixture.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace particle_test {
namespace {

using ParticleSpawnTest = ParticleTest;

// The pool of 10 is larger than three frames can fill, so a full pool cannot hide a missing spawn.
TEST_F(ParticleSpawnTest, IntervalZeroSpawnsEveryStep) {
    tbProjectObject definition = StillDefinition(10);
    tbParticleEmitter* emitter = Make(definition);
    for (int frame = 1; frame <= 3; ++frame) {
        Frame();
        EXPECT_EQ(emitter->GetSpawnCount(), frame);
        EXPECT_EQ(LiveCount(*emitter), frame);
    }
}

TEST_F(ParticleSpawnTest, TriggerZeroWithItsValueAtZeroLetsTheTimerGrowAndSpawnsWhenItTurnsNonZero) {
    tbProjectObject definition = StillDefinition(4);
    definition.spawnInterval = 0.1f;
    tbParticleEmitter* emitter = Make(definition, nullptr, L"Emitter", 0, 0);
    Input().RightTrigger = 0.0f;
    // The second action value does not count for trigger 0.
    Input().LeftTrigger = 1000.0f;
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    EXPECT_EQ(emitter->GetSpawnCount(), 0);
    // The timer starts at the interval, 0.1, and five frames of 1/30 second bring it to about
    // 0.267. The tolerance allows for the clock's whole ticks.
    EXPECT_NEAR(emitter->GetSpawnTimer(), 0.1f + 5.0f * kFrame, 1e-4f);
    Input().RightTrigger = 1000.0f;
    Frame();
    EXPECT_EQ(emitter->GetSpawnCount(), 1);
    // The spawn sets the timer to exactly 0 and does not subtract the interval, so the time built
    // up while waiting yields one burst and not several.
    EXPECT_EQ(emitter->GetSpawnTimer(), 0.0f);
    EXPECT_EQ(LiveCount(*emitter), 1);
}

// Five particles are asked for and three slots exist, so two are dropped. The second burst finds
// no free slot at all and still raises the count to 2, which means a spawn limit counts bursts.
TEST_F(ParticleSpawnTest, ABurstLargerThanThePoolFillsWhatIsFreeAndStillCounts) {
    tbProjectObject definition = StillDefinition(3);
    definition.particlesPerSpawn = 5;
    tbParticleEmitter* emitter = Make(definition);
    Frame();
    EXPECT_EQ(LiveCount(*emitter), 3);
    EXPECT_EQ(emitter->GetSpawnCount(), 1);
    Frame();
    EXPECT_EQ(LiveCount(*emitter), 3);
    EXPECT_EQ(emitter->GetSpawnCount(), 2);
}

TEST_F(ParticleSpawnTest, ABurstOfNoParticlesStillCountsAndDisablesTheHost) {
    tbProjectObject definition = StillDefinition(3);
    definition.particlesPerSpawn = 0;
    definition.spawnLimit = 1;
    // Keeps the emitter after its limit of one burst, so that it can still be read below.
    definition.persistent = 1;
    tbParticleEmitter* emitter = Make(definition, nullptr, L"Emitter", 1);
    Frame();
    EXPECT_EQ(emitter->GetSpawnCount(), 1);
    EXPECT_EQ(LiveCount(*emitter), 0);
    EXPECT_EQ(m_Host->GetEnabled(), 0);
}

TEST_F(ParticleSpawnTest, AParticleLaunchedStraightUpHeadsAlongZWithNoHorizontalSpeed) {
    tbProjectObject definition = StillDefinition(1);
    definition.placementDirection = {0.0f, 1.0f, 0.0f};
    definition.placementUp = {0.0f, 0.0f, -1.0f};
    definition.pullBack = 1.0f;
    // Fall speed is positive downwards, so an upward launch is negative. Its size is 1 * (100 + 50
    // * r) * 1 / 100 with r from 0 to 1 and gravity 1. With no horizontal part there is no heading
    // to derive, and +z is expected exactly.
    definition.innerSpeed = 1.0f;
    tbParticleEmitter* emitter = Make(definition);
    Frame();
    const tbElement& particle = *emitter->GetParticle(0);
    pm::testing::ExpectVecNear(particle.GetDirection(), {0.0f, 0.0f, 1.0f}, 0.0f);
    EXPECT_EQ(particle.Particle().horizontalSpeed, 0.0f);
    // Upwards at 1 to 1.5 units a frame.
    EXPECT_LE(particle.Particle().fallSpeed, -1.0f);
    EXPECT_GE(particle.Particle().fallSpeed, -1.5f);
}

// The engine's generator, stepped here by hand.
class HandGenerator {
public:
    explicit HandGenerator(std::uint32_t seed) : m_State(seed) {}
    float Next() {
        // Unsigned overflow wraps, which the sequence relies on. Fifteen bits are kept, so results
        // run from 0 to 1 with both ends possible: a state of 2531011 gives 38 / 32767, about
        // 0.00116.
        m_State = m_State * 214013u + 2531011u;
        return static_cast<float>((m_State >> 16) & 0x7FFFu) / 32767.0f;
    }
    // Draws exactly one value even when a equals b, and works with a above b, as for the green end
    // colour, which runs from 0.5 down to 0.
    float In(float a, float b) { return a + (b - a) * Next(); }

private:
    std::uint32_t m_State;
};

TEST_F(ParticleSpawnTest, ASeededFirstParticleTakesItsValuesFromTheGeneratorInTheDocumentedOrder) {
    tbProjectObject definition = StillDefinition(1);
    definition.shape = 0;
    definition.boxSize = {2.0f, 4.0f, 6.0f};
    definition.textureStart = {0.0f, 1.0f};
    definition.fadeInMode = 1;
    definition.fadeInStart = {0.0f, 0.5f};
    definition.fadeInEnd = {1.0f, 2.0f};
    definition.fadeOutMode = 3;
    definition.fadeOutStart = {3.0f, 4.0f};
    definition.fadeOutEnd = {5.0f, 6.0f};
    definition.scale = {0.5f, 1.5f};
    definition.colourMode = 1;
    definition.startColourA = {0.0f, 0.2f, 0.4f};
    definition.startColourB = {1.0f, 0.6f, 0.8f};
    definition.endColourA = {0.5f, 0.5f, 0.5f};
    definition.endColourB = {1.0f, 0.0f, 1.0f};
    definition.colourStart = {0.1f, 0.2f};
    definition.colourEnd = {0.3f, 0.4f};
    definition.innerSpeed = 2.0f;
    Root().SetGravity(3.0f);
    tbParticleEmitter* emitter = Make(definition);

    // Seeded after Make and right before the frame that spawns, so that nothing drawn during
    // creation can shift the sequence.
    Tamber::SeedRand(4242);
    Frame();

    HandGenerator hand(4242);
    const float cell = hand.In(0.0f, 1.0f) * 24.0f;
    const float fadeInStart = hand.In(0.0f, 0.5f);
    const float fadeInEnd = hand.In(1.0f, 2.0f);
    const float fadeOutStart = hand.In(3.0f, 4.0f);
    const float fadeOutEnd = hand.In(5.0f, 6.0f);
    const float scale = hand.In(0.5f, 1.5f);
    // Braced initialisers are evaluated from left to right, so x, y and z are drawn in that order.
    // Arguments of a plain function call would have no such guarantee.
    const pm::Vec3 start{hand.In(0.0f, 1.0f), hand.In(0.2f, 0.6f), hand.In(0.4f, 0.8f)};
    const pm::Vec3 end{hand.In(0.5f, 1.0f), hand.In(0.5f, 0.0f), hand.In(0.5f, 1.0f)};
    const float colourStart = hand.In(0.1f, 0.2f);
    const float colourEnd = hand.In(0.3f, 0.4f);
    // Each axis covers the box size centred on the host: -1 to 1, -2 to 2 and -3 to 3.
    const pm::Vec3 offset{hand.Next() * 2.0f - 1.0f, hand.Next() * 4.0f - 2.0f, hand.Next() * 6.0f - 3.0f};
    // With speed 2 and gravity 3 this lies between 6 and 9.
    const float velocity = 2.0f * (100.0f + 50.0f * hand.Next()) * 3.0f / 100.0f;
    const pm::Vec3 axis = pm::Normalize(pm::Vec3{hand.Next(), hand.Next(), hand.Next()});
    // A value is drawn here and not compared. Without this call the three spin rates would each be
    // off by one draw.
    hand.Next();
    std::array<float, 3> rates{};
    for (float& rate : rates) {
        // Spin goes either way, up to a twentieth of the launch speed: at a velocity of 6 the
        // rates lie within 0.3 of zero.
        rate = (2.0f * hand.Next() - 1.0f) * velocity * 0.05f;
    }

    const tbElement& particle = *emitter->GetParticle(0);
    const Tamber::tbParticleState& state = particle.Particle();
    // The sheet is five cells wide, each 0.2 of the texture. A cell value of 7.5 gives 2.5 * 0.2 =
    // 0.5 across, fraction included, and trunc(1.5) * 0.2 = 0.2 down.
    EXPECT_FLOAT_EQ(particle.GetParam1(), std::fmod(cell, 5.0f) * 0.2f);
    EXPECT_FLOAT_EQ(particle.GetParam2(), std::trunc(cell / 5.0f) * 0.2f);
    EXPECT_EQ(particle.GetParam4(), 0.0f);
    EXPECT_FLOAT_EQ(state.fadeInStart, fadeInStart);
    EXPECT_FLOAT_EQ(state.fadeInEnd, fadeInEnd);
    EXPECT_FLOAT_EQ(state.fadeOutStart, fadeOutStart);
    EXPECT_FLOAT_EQ(state.fadeOutEnd, fadeOutEnd);
    pm::testing::ExpectVecNear(particle.GetScale(), {scale, scale, scale}, 1e-6f);
    pm::testing::ExpectVecNear(state.startColour, start, 1e-6f);
    pm::testing::ExpectVecNear(state.colour, start, 1e-6f);
    pm::testing::ExpectVecNear(state.endColour, end, 1e-6f);
    EXPECT_FLOAT_EQ(state.colourStart, colourStart);
    EXPECT_FLOAT_EQ(state.colourEnd, colourEnd);
    pm::testing::ExpectVecNear(state.spawnOffset, offset, 1e-6f);
    pm::testing::ExpectVecNear(particle.GetPosition(), offset, 1e-6f);
    // The host is at the origin, so the launch runs from it through the spawn point. The y part
    // becomes the fall speed with its sign turned, and x and z combine into the horizontal speed.
    const pm::Vec3 launch = pm::Normalize(offset);
    EXPECT_NEAR(state.fallSpeed, -launch.y * velocity, 1e-5f);
    EXPECT_NEAR(state.horizontalSpeed, std::hypot(launch.x * velocity, launch.z * velocity), 1e-5f);
    pm::testing::ExpectVecNear(state.spinAxes[0], axis, 1e-6f);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(state.spinRates[k], rates[k], 1e-6f) << k;
        EXPECT_EQ(state.spinAngles[k], 0.0f) << k;
    }
}

TEST_F(ParticleSpawnTest, ARingSpreadsItsBurstEvenlyRoundThePlacementDirection) {
    tbProjectObject definition = StillDefinition(4);
    definition.shape = 6;
    definition.particlesPerSpawn = 4;
    definition.radius = 4.0f;
    tbParticleEmitter* emitter = Make(definition);
    Frame();
    // Up (0, 1, 0) turned about +z by quarter turns, at half the radius.
    const pm::Vec3 expected[4] = {{0, 2, 0}, {-2, 0, 0}, {0, -2, 0}, {2, 0, 0}};
    // The pool was empty, so slot order is burst order and slot k sits at k * 90 degrees.
    for (int slot = 0; slot < 4; ++slot) {
        pm::testing::ExpectVecNear(emitter->GetParticle(slot)->GetPosition(), expected[slot], 1e-5f);
    }
}

TEST_F(ParticleSpawnTest, AHostScaledEmitterScalesItsParticlesAndOffsetsByTheHostAndRestartClearsIt) {
    tbProjectObject definition = StillDefinition(2);
    definition.shape = 6;
    definition.radius = 2.0f;
    definition.persistent = 1;
    m_Host->SetScale({2.0f, 3.0f, 4.0f});
    tbParticleEmitter* emitter = Make(definition);
    // Set before the first Frame, since scale and offset are taken when the particle spawns.
    emitter->SetHostScaled(1);
    Frame();
    const tbElement& particle = *emitter->GetParticle(0);
    pm::testing::ExpectVecNear(particle.GetScale(), {2.0f, 3.0f, 4.0f}, 0.0f);
    // Half the radius of 2 puts the particle 1 unit up, and the host's y scale of 3 makes that 3.
    pm::testing::ExpectVecNear(particle.GetPosition(), {0.0f, 3.0f, 0.0f}, 1e-5f);
    emitter->Restart(0);
    // Restart drops the flag, so whoever restarts a host-scaled emitter has to set it again.
    EXPECT_EQ(emitter->IsHostScaled(), 0);
}

}  // namespace
}  // namespace particle_test
