/*
 * Tests an emitter's life from creation to release: the limits on its pool, the rules by which it
 * releases itself, the child emitters its model's attachments start, and what happens when a
 * record names something that does not exist. The cases edit the fixture's scene and model, create
 * an emitter with Make and step it with Frame. Most then look emitters up by name in the manager,
 * because a released emitter's pointer can no longer be used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particle/tests/ParticleFixture.h"
#include "platform/os/Log.h"

namespace particle_test {
namespace {

using Tamber::tbProjectAttachment;
using Tamber::tbProjectModelMesh;

// Adds helpers that fill the shared scene and model. Call them before Make: an attachment of kind
// 0 starts its child while the emitter is being created.
class ParticleEmitterTest : public ParticleTest {
protected:
    // The scene's first object: a still effect drawn with the box, whose
    // model is the scene's first model ("Box", a static mesh).
    void AddChildEffect() {
        // Goes in at index 0, which the attachments from Attach refer to by leaving objectIndex at
        // its default.
        m_Scene.objects.push_back(StillDefinition(2));
        m_Scene.objects.back().name = L"Child Effect";
        m_Scene.models.emplace_back();
        m_Scene.models.back().name = L"Box";
    }
    // Gives the rock's only variant an attachment of `kind`.
    void Attach(int kind, int hideHost = 0) {
        tbProjectAttachment attachment;
        attachment.name = L" Dust";
        attachment.kind = kind;
        attachment.value = kind == tbProjectAttachment::kAtContact ? -1 : 0;
        attachment.hideHostWhenDone = hideHost;
        m_Model.parts[0].attachments.push_back(attachment);
    }
    // A child is named after the particle followed by the attachment, so the suffix has to match
    // the name set in Attach, leading space included. The parent needs at least one slot.
    std::wstring ChildName(const tbParticleEmitter& parent) const {
        return parent.GetParticle(0)->GetName() + L" Dust";
    }
};

TEST_F(ParticleEmitterTest, PoolZeroMakesTheInstanceAndNoRecordsAndNeverSpawns) {
    tbProjectObject definition = StillDefinition(0);
    definition.persistent = 1;
    tbParticleEmitter* emitter = Make(definition);
    ASSERT_NE(emitter, nullptr);
    ASSERT_NE(emitter->GetParticleInstance(), nullptr);
    EXPECT_EQ(emitter->GetParticleInstance()->GetName(), L"Box Instance");
    EXPECT_EQ(emitter->GetPoolSize(), 0);
    Frame();
    Frame();
    // Spawns are counted per burst, not per particle, so two frames give 2 although there is no
    // slot to fill.
    EXPECT_EQ(emitter->GetSpawnCount(), 2);
    EXPECT_EQ(LiveCount(*emitter), 0);
}

TEST_F(ParticleEmitterTest, SetUpParksEverySlotFreeAndANegativePoolCountsAsNone) {
    tbProjectObject definition = StillDefinition(3);
    tbParticleEmitter* emitter = Make(definition);
    ASSERT_EQ(emitter->GetPoolSize(), 3);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(emitter->GetParticle(slot)->GetPosition().y, kFreeHeight);
        EXPECT_EQ(emitter->GetParticle(slot)->GetWorldPosition().y, kFreeHeight);
    }
    // Starting at the full interval makes the first spawn due at once instead of one interval
    // later.
    EXPECT_EQ(emitter->GetSpawnTimer(), emitter->GetSpawnInterval());

    tbProjectObject negative = StillDefinition(-5);
    EXPECT_EQ(Make(negative, nullptr, L"Negative")->GetPoolSize(), 0);
}

TEST_F(ParticleEmitterTest, APoolAboveTenThousandIsRefusedWithAMessageNamingItsDefinition) {
    // The count is reset so that the single warning expected below can come only from this
    // refusal. The limit is inclusive: 10000 is accepted, 10001 is not.
    platform::os::ResetWarningsForTests();
    tbProjectObject definition = StillDefinition(10001);
    EXPECT_EQ(Make(definition), nullptr);
    EXPECT_EQ(m_Particles->FindParticleEmitter(L"Emitter"), nullptr);
    EXPECT_EQ(platform::os::WarningCount(), 1);
    tbProjectObject largest = StillDefinition(10000);
    EXPECT_NE(Make(largest, nullptr, L"Largest"), nullptr);
}

// When the emitter releases itself, by its definition and hide-host flag.
struct ReleaseCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique in the suite and
    // without spaces or punctuation.
    const char* name;
    int persistent;
    int spawnLimit;
    int hideHost;
    int pool;
    // Its particles fall and die below y = -100.
    bool falling;
    // The frame after which the emitter is gone; 0: it stays.
    int releasedAfter;
};

class ParticleReleaseTest : public ParticleTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ParticleReleaseTest, ReleasesItselfOnlyWhenItsRuleSays) {
    const ReleaseCase& c = GetParam();
    tbProjectObject definition = StillDefinition(c.pool);
    definition.persistent = c.persistent;
    definition.spawnLimit = c.spawnLimit;
    if (c.falling) {
        definition.gravity = 1;
        definition.flags = tbProjectObject::kDiesLow;
    }
    Make(definition, nullptr, L"Emitter", c.hideHost);
    int goneAfter = 0;
    // Frame also runs the deferred deletions, so an emitter that releases itself in a step is gone
    // from the manager in the same pass. Twenty frames leave room beyond the longest case, 15; an
    // emitter that stays leaves goneAfter at 0.
    for (int frame = 1; frame <= 20 && goneAfter == 0; ++frame) {
        Frame();
        if (m_Particles->FindParticleEmitter(L"Emitter") == nullptr) {
            goneAfter = frame;
        }
    }
    EXPECT_EQ(goneAfter, c.releasedAfter);
}

// With pool 0 nothing can be alive, so the limited emitter spawns in frame 1 and goes in frame 2.
// The falling particle first moves in frame 2: 13 moves take it to -91 in frame 14, the 14th to
// -105 in frame 15, and then the emitter may go.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParticleReleaseTest,
    ::testing::Values(ReleaseCase{"PersistentStays", 1, 1, 0, 0, false, 0},
                      ReleaseCase{"LimitReachedWithNoneAliveGoesNextStep", 0, 1, 0, 0, false, 2},
                      ReleaseCase{"UnlimitedStays", 0, -1, 0, 0, false, 0},
                      ReleaseCase{"UnlimitedHidingHostGoesBeforeItsFirstSpawn", 0, -1, 1, 0, false, 1},
                      // Spawned in frame 1, it falls 1 + 2 + ... and passes -100 in frame 15.
                      ReleaseCase{"LimitReachedWaitsForTheLastParticle", 0, 1, 0, 1, true, 15}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleEmitterTest, ASetUpChildReleasesWithItsParentAndAContactChildLivesOn) {
    AddChildEffect();
    Attach(0);
    tbProjectObject definition = StillDefinition(1);
    tbParticleEmitter* parent = Make(definition, m_Rock, L"Parent");
    ASSERT_NE(parent, nullptr);
    // Saved now because the attachment is renamed below and ChildName would then no longer give
    // this child's name.
    const std::wstring setUpChild = ChildName(*parent);
    auto* child = dynamic_cast<tbParticleEmitter*>(m_Particles->FindParticleEmitter(setUpChild));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParentEmitter(), parent);
    // The child exists right after Make but registers in the first frame, and on its parent
    // instead of the scene's events, so the parent drives it.
    EXPECT_EQ(child->GetRegisteredEvents(), nullptr);
    Frame();
    EXPECT_EQ(child->GetRegisteredEvents(), static_cast<Tamber::tbIEventManager*>(parent));

    // A contact makes the second kind, which has no parent.
    m_Model.parts[0].flags = tbProjectModelMesh::kPickedForContacts;
    // Edited in place while the parent lives: the mesh was given the address of m_Model, so the
    // next contact sees the new record. The new name keeps the two children apart.
    m_Model.parts[0].attachments[0].name = L" Spark";
    m_Model.parts[0].attachments[0].kind = tbProjectAttachment::kAtContact;
    m_Model.parts[0].attachments[0].value = -1;
    PickAnswer wall(1);
    wall.RegisterEvents(&m_SceneEvents);
    Frame();
    Frame();
    const std::wstring contactChild = parent->GetParticle(0)->GetName() + L" Spark";
    auto* spark = m_Particles->FindParticleEmitter(contactChild);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->GetParentEmitter(), nullptr);

    // The child's definition has no spawn limit, so neither child would go by itself. The one that
    // disappears does so because of its parent.
    parent->Release();
    Frame();
    EXPECT_EQ(m_Particles->FindParticleEmitter(L"Parent"), nullptr);
    EXPECT_EQ(m_Particles->FindParticleEmitter(setUpChild), nullptr);
    EXPECT_NE(m_Particles->FindParticleEmitter(contactChild), nullptr);
}

// With a pool of one, each new particle uses slot 0 and so leads to the same child name. Five
// frames of contacts therefore ask for one child again and again, and a repeated registration
// would show as more than three entries.
TEST_F(ParticleEmitterTest, ARepeatedContactOnOneElementRegistersItsChildOnce) {
    AddChildEffect();
    Attach(tbProjectAttachment::kAtContact);
    m_Model.parts[0].flags = tbProjectModelMesh::kPickedForContacts;
    PickAnswer wall(1);
    wall.RegisterEvents(&m_SceneEvents);
    tbProjectObject definition = StillDefinition(1);
    tbParticleEmitter* emitter = Make(definition, m_Rock);
    // Each frame the slot's particle touches the wall and dies, and the
    // spawn pass puts the next one on the same element.
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    auto* child = dynamic_cast<tbParticleEmitter*>(m_Particles->FindParticleEmitter(ChildName(*emitter)));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetRegisteredEvents(), static_cast<Tamber::tbIEventManager*>(&m_SceneEvents));
    // Update, render and restart, once each.
    EXPECT_EQ(child->GetEventEntries().size(), 3u);
}

TEST_F(ParticleEmitterTest, AnAttachmentThatHidesItsHostHidesTheInstanceAtOnce) {
    AddChildEffect();
    Attach(0, 1);
    tbProjectObject definition = StillDefinition(1);
    tbParticleEmitter* emitter = Make(definition, m_Rock);
    // Checked without a Frame, since the instance has to be hidden by the time Make returns.
    EXPECT_EQ(emitter->GetParticleInstance()->GetVisible(), 0);
}

// A record that names what is not there: skipped, logged once per name.
struct MissingCase {
    const char* name;
    bool sound;
};

// Derives from ParticleEmitterTest for its helpers. That class is already a GoogleTest fixture, so
// only the parameter interface is added.
class ParticleMissingTest : public ParticleEmitterTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ParticleMissingTest, AMissingSoundOrMeshIsLoggedOnceAndOnlyItsLinkIsSkipped) {
    platform::os::ResetWarningsForTests();
    if (GetParam().sound) {
        m_Scene.sounds.push_back({L"Missing.wav"});
        Tamber::tbProjectSoundLink link;
        link.soundIndex = 0;
        // Two links to one missing sound on a pool of three give up to six chances to warn, yet
        // one warning is expected.
        m_Model.parts[0].soundLinks = {link, link};
    } else {
        AddChildEffect();
        // The model record stays and only its name leads nowhere, so the lookup fails at the mesh
        // and not at the index.
        m_Scene.models.back().name = L"No Such Mesh";
        Attach(0);
    }
    // Indices outside the scene's tables are skipped without a word.
    Tamber::tbProjectSoundLink outside;
    outside.soundIndex = 5;
    m_Model.parts[0].soundLinks.push_back(outside);
    tbProjectAttachment nowhere;
    nowhere.objectIndex = 9;
    m_Model.parts[0].attachments.push_back(nowhere);

    tbProjectObject definition = StillDefinition(3);
    tbParticleEmitter* emitter = Make(definition, m_Rock);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetPoolSize(), 3);
    EXPECT_EQ(platform::os::WarningCount(), 1);
    Frame();
    // The failed links do not stop the emitter itself, which spawns its one particle in the first
    // step.
    EXPECT_EQ(LiveCount(*emitter), 1);
}

INSTANTIATE_TEST_SUITE_P(Names, ParticleMissingTest,
                         ::testing::Values(MissingCase{"Sound", true}, MissingCase{"Mesh", false}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace particle_test
