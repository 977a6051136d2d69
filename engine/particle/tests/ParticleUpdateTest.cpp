/*
 * Drives a single particle through its life frame by frame and checks where it is, how it looks
 * and when it dies. The tests start from a one-spawn definition, switch on the feature under test,
 * make an emitter and then step it with Frame. The first Frame spawns the particle and the next
 * one is its first update, so the expected ages and deaths count from the second call. Host
 * position and model flags are set before Make, while terrain and pick answers are in place before
 * the first Frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particle/tests/ParticleFixture.h"
#include "platform/math/Vector.h"

namespace particle_test {
namespace {

using Tamber::tbProjectModelMesh;

// A persistent effect of one spawn: its particle, once dead, stays parked
// at the retired height where the test can see it.
tbProjectObject OneShot() {
    tbProjectObject definition = StillDefinition(1);
    definition.spawnLimit = 1;
    definition.persistent = 1;
    return definition;
}

class ParticleUpdateTest : public ParticleTest {
protected:
    // Slot 0 holds the one spawn. The exact comparison works because a dead particle is put at
    // that height, and the persistent definition keeps it there.
    bool Dead(const tbParticleEmitter& emitter) const {
        return emitter.GetParticle(0)->GetPosition().y == kRetiredHeight;
    }
};

TEST_F(ParticleUpdateTest, WithoutGravityAParticleKeepsItsLaunchSpeedAndMovesInAStraightLine) {
    tbProjectObject definition = OneShot();
    // Already of unit length (0.36 + 0.64 = 1), with a sideways and a downward part so that both
    // axes are checked.
    definition.placementDirection = pm::Normalize(pm::Vec3{0.6f, -0.8f, 0.0f});
    definition.pullBack = 1.0f;
    definition.innerSpeed = 1.0f;
    tbParticleEmitter* emitter = Make(definition);
    Frame();
    const tbElement& particle = *emitter->GetParticle(0);
    // Copied by value, because the reference above follows the particle as it moves.
    const pm::Vec3 start = particle.GetPosition();
    const float fall = particle.Particle().fallSpeed;
    Frame();
    // The step is measured, not computed from the speed, so the test holds for whatever frame time
    // Frame uses.
    const pm::Vec3 step = particle.GetPosition() - start;
    EXPECT_GT(step.x, 0.0f);
    EXPECT_LT(step.y, 0.0f);
    // The measured step was frame 1 after start, so counting goes on at 2, and at frame 6 the
    // particle must be six steps from start.
    for (int frame = 2; frame <= 6; ++frame) {
        Frame();
        pm::testing::ExpectVecNear(particle.GetPosition(), start + step * static_cast<float>(frame), 1e-4f);
    }
    EXPECT_EQ(particle.Particle().fallSpeed, fall);
}

// The lowest a particle may go with flag bit 2.
struct HeightCase {
    float hostY;
    bool dies;
};

class ParticleHeightTest : public ParticleUpdateTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ParticleHeightTest, WithTheDiesLowFlagYMinusOneHundredLivesAndBelowDies) {
    tbProjectObject definition = OneShot();
    definition.flags = tbProjectObject::kDiesLow;
    m_Host->SetPosition({0.0f, GetParam().hostY, 0.0f});
    tbParticleEmitter* emitter = Make(definition);
    // The first call spawns the particle, and the height check comes with the update in the
    // second.
    Frame();
    Frame();
    EXPECT_EQ(Dead(*emitter), GetParam().dies);
}

// The first case sits exactly on the limit and must live, so a check that also killed at -100
// would fail here.
INSTANTIATE_TEST_SUITE_P(Heights, ParticleHeightTest,
                         ::testing::Values(HeightCase{-100.0f, false}, HeightCase{-100.5f, true}));

TEST_F(ParticleUpdateTest, FadingInByAgeOverOneSecondReachesFullAlphaAtOneSecond) {
    tbProjectObject definition = OneShot();
    definition.fadeInMode = 1;
    definition.fadeInStart = {0.0f, 0.0f};
    definition.fadeInEnd = {1.0f, 1.0f};
    tbParticleEmitter* emitter = Make(definition);
    // The spawning frame adds nothing to the age, so alpha is still 0 although a quarter of a
    // second was passed in.
    Frame(0.25f);
    const tbElement& particle = *emitter->GetParticle(0);
    EXPECT_EQ(particle.GetParam4(), 0.0f);
    // Alpha is age over the one-second window: the second update has age 0.5 and gives 0.5.
    for (const float alpha : {0.25f, 0.5f, 0.75f, 1.0f}) {
        Frame(0.25f);
        EXPECT_FLOAT_EQ(particle.GetParam4(), alpha);
    }
}

TEST_F(ParticleUpdateTest, FadingInWithTheDiesFadedFlagAndALateStartDiesInItsFirstUpdate) {
    tbProjectObject definition = OneShot();
    definition.fadeInMode = 1;
    // The fade opens at half a second, so an early update still finds zero alpha, which the flag
    // counts as faded.
    definition.fadeInStart = {0.5f, 0.5f};
    definition.fadeInEnd = {1.0f, 1.0f};
    definition.flags = tbProjectObject::kDiesFaded;
    tbParticleEmitter* emitter = Make(definition);
    Frame();
    // Being spawned with no alpha is not yet a death, as the flag acts in the update.
    EXPECT_FALSE(Dead(*emitter));
    Frame();
    EXPECT_TRUE(Dead(*emitter));
}

// A play-once animation, by mode: the cell on which its particle dies.
struct AnimationCase {
    int mode;
    // The row (v) of the cell shown last.
    float lastRow;
};

class ParticleAnimationTest : public ParticleUpdateTest,
                              public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(ParticleAnimationTest, APlayOnceAnimationDiesOnItsLastCellOnly) {
    tbProjectObject definition = OneShot();
    definition.flags = tbProjectObject::kPlayOnce;
    definition.animationMode = GetParam().mode;
    // A fifth of the sheet's width per frame.
    definition.animationSpeed = 30.0f;
    tbParticleEmitter* emitter = Make(definition);
    Frame();
    const tbElement& particle = *emitter->GetParticle(0);
    float lastU = 0.0f;
    float lastV = 0.0f;
    int frames = 0;
    // The cell is sampled before each Frame, so after the death lastU and lastV hold the cell
    // shown while the particle was last alive. The cap of 40 ends the loop if it never dies, and
    // the assertion below then reports that.
    while (!Dead(*emitter) && frames < 40) {
        lastU = particle.GetParam1();
        lastV = particle.GetParam2();
        Frame();
        ++frames;
    }
    ASSERT_TRUE(Dead(*emitter));
    // Three steps of 0.2 from the left edge, one short of the last column at 0.8. The tolerance
    // absorbs the rounding of repeated additions.
    EXPECT_NEAR(lastU, 0.6f, 1e-4f);
    EXPECT_NEAR(lastV, GetParam().lastRow, 1e-4f);
}

// Mode 1 ends within the top row, while mode 3 must get down to the fifth row, so a death at the
// end of an earlier row fails.
INSTANTIATE_TEST_SUITE_P(Modes, ParticleAnimationTest,
                         ::testing::Values(AnimationCase{1, 0.0f}, AnimationCase{3, 0.8f}));

TEST_F(ParticleUpdateTest, AColourByAgeMovesFromItsStartToItsEndColourAndStays) {
    tbProjectObject definition = OneShot();
    definition.colourMode = 1;
    // Both colours of a pair are equal, as are both ends of the times below, so the result does
    // not depend on how a pair is combined.
    definition.startColourA = definition.startColourB = {1.0f, 0.0f, 0.0f};
    definition.endColourA = definition.endColourB = {0.0f, 0.0f, 1.0f};
    definition.colourStart = {0.25f, 0.25f};
    definition.colourEnd = {0.75f, 0.75f};
    tbParticleEmitter* emitter = Make(definition);
    Frame(0.25f);
    const Tamber::tbParticleState& state = emitter->GetParticle(0)->Particle();
    // Age 0.25, just where the change begins, so the colour is still pure red.
    Frame(0.25f);
    pm::testing::ExpectVecNear(state.colour, {1.0f, 0.0f, 0.0f}, 1e-6f);
    // Age 0.5 is (0.5 - 0.25) / (0.75 - 0.25) = half way, hence half red and half blue.
    Frame(0.25f);
    pm::testing::ExpectVecNear(state.colour, {0.5f, 0.0f, 0.5f}, 1e-6f);
    Frame(0.25f);
    pm::testing::ExpectVecNear(state.colour, {0.0f, 0.0f, 1.0f}, 1e-6f);
}

TEST_F(ParticleUpdateTest, ATerrainFollowingVariantDiesOffTheTerrainAndLandsOnIt) {
    m_Model.parts[0].flags = tbProjectModelMesh::kFollowsTerrain;
    IslandTerrain island(-5.0f, 10.0f);
    tbProjectObject definition = OneShot();
    definition.gravity = 1;

    // An x of 20 lies outside the island, whose extent is 10, so the first update finds no ground.
    m_Host->SetPosition({20.0f, 0.0f, 0.0f});
    tbParticleEmitter* offshore = Make(definition, m_Rock, L"Offshore");
    offshore->SetTerrain(&island);
    Frame();
    Frame();
    EXPECT_TRUE(Dead(*offshore));

    m_Host->SetPosition({0.0f, 0.0f, 0.0f});
    tbParticleEmitter* ashore = Make(definition, m_Rock, L"Ashore");
    ashore->SetTerrain(&island);
    // The slot exists as soon as the emitter is made, so the reference can be taken before the
    // spawn.
    const tbElement& particle = *ashore->GetParticle(0);
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
    }
    // The unit box rests half its height above the ground.
    EXPECT_EQ(particle.GetPosition().y, -4.5f);
    EXPECT_EQ(particle.IsMoving(), 0);
    // One more frame shows that gravity no longer pulls on a landed particle.
    Frame();
    EXPECT_EQ(particle.GetPosition().y, -4.5f);
}

TEST_F(ParticleUpdateTest, RestartAfterTheLimitSpawnsFromZeroAndALandedSlotMovesAgain) {
    m_Model.parts[0].flags = tbProjectModelMesh::kFollowsTerrain;
    IslandTerrain island(-5.0f, 10.0f);
    tbProjectObject definition = OneShot();
    definition.gravity = 1;
    tbParticleEmitter* emitter = Make(definition, m_Rock);
    emitter->SetTerrain(&island);
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
    }
    const tbElement& particle = *emitter->GetParticle(0);
    ASSERT_EQ(particle.IsMoving(), 0);
    // Six frames have passed and the limit of one still holds.
    EXPECT_EQ(emitter->GetSpawnCount(), 1);

    // Clearing the count lets the limit admit a new spawn, and the old particle's slot goes back
    // to the free height until then.
    emitter->Restart(0);
    EXPECT_EQ(emitter->GetSpawnCount(), 0);
    EXPECT_EQ(particle.GetPosition().y, kFreeHeight);
    Frame();
    EXPECT_EQ(emitter->GetSpawnCount(), 1);
    // Landing had stopped this slot, so the respawn has to set it moving again.
    EXPECT_EQ(particle.IsMoving(), 1);
    Frame();
    // The first update of the new life; a fall speed left over from the first life would show as a
    // different height.
    EXPECT_EQ(particle.GetPosition().y, -1.0f);
}

// A pick code and whether it kills a particle with no attachments.
struct ContactCase {
    int code;
    bool dies;
};

class ParticleContactTest : public ParticleUpdateTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ParticleContactTest, AContactKillsTheParticleEvenWithoutAttachments) {
    m_Model.parts[0].flags = tbProjectModelMesh::kPickedForContacts;
    // Answers the pick with the given code, and must be registered before the update that looks
    // for contacts.
    PickAnswer wall(GetParam().code);
    wall.RegisterEvents(&m_SceneEvents);
    const tbProjectObject definition = OneShot();
    tbParticleEmitter* emitter = Make(definition, m_Rock);
    Frame();
    Frame();
    EXPECT_EQ(Dead(*emitter), GetParam().dies);
}

// Zero means nothing was hit, and both non-zero codes kill.
INSTANTIATE_TEST_SUITE_P(Codes, ParticleContactTest,
                         ::testing::Values(ContactCase{0, false}, ContactCase{1, true},
                                           ContactCase{2, true}));

}  // namespace
}  // namespace particle_test
