/*
 * Tests projects and their manager apart from the building of models. Each test creates a project
 * by name, mostly from a scene file written to a scratch data root, and checks lookups,
 * environment values, warnings, the loading screen and deletion. The fixture replaces the system
 * stopwatch with one the test sets and counts drawn frames through a hook, so timing is exact and
 * no window is needed. Projects belong to the manager; the tests hold plain pointers, good until
 * the project is destroyed or the manager reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/EventManager/Delegate.h"
#include "engine/core/Process/Creator.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/World.h"
#include "engine/core/StopWatch/IStopWatch.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/project/Project/Project.h"
#include "engine/project/ProjectManager/ProjectManager.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "engine/project/tests/SceneFileTestSupport.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"
#include "engine/testing/ScratchDataRoot.h"
#include "engine/testing/TestManagers.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"

namespace project_test {
namespace {

namespace P = Tamber::Project;
using Tamber::Testing::tbScratchDataRoot;
using Tamber::Testing::tbTestManagers;

// Carries the name from the fixture to the process base; the stopwatch adds no settings of its
// own.
struct tbDescFakeStopWatch : Tamber::tbDesc<tbDescFakeStopWatch> {
    using tbDesc::tbDesc;
};

// The "System StopWatch", reading whatever time the test sets.
class tbFakeStopWatch : public Tamber::tbIStopWatch, public Tamber::tbProcess {
public:
    explicit tbFakeStopWatch(const tbDescFakeStopWatch& desc) : tbProcess(&desc) {}
    // The base is named outright because a plain GetName() here would call this same override
    // without end.
    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int Start() override { return 1; }
    int Stop() override { return 1; }
    int Restart() override { return 1; }
    float GetDelta() override { return 0.0f; }
    // Elapsed and current time answer the same field, so a test need not know which of them the
    // project reads.
    float GetElapsed() override { return seconds; }
    float GetCurrent() override { return seconds; }
    int GetTimeMilliseconds() override { return 0; }
    float seconds = 0.0f;
};

// A menu the loading screen is drawn for; the GUI draws its pictures.
class tbNullMenu : public Tamber::GUI::tbIMenu {
public:
    // Pages are answered as null and the other calls with fixed values: the loading screen test
    // needs a menu to be present, not to do anything.
    int Update(std::uintptr_t) override { return 1; }
    int Render(std::uintptr_t) override { return 1; }
    Tamber::GUI::tbIPage* GetPage(std::wstring_view) override { return nullptr; }
    Tamber::GUI::tbIPage* CreatePage(std::wstring_view, std::wstring_view, int,
                                     Tamber::tbIEventManager*) override {
        return nullptr;
    }
    int DestroyPage(Tamber::GUI::tbIPage*, int) override { return 1; }
    int SetPage(Tamber::GUI::tbIPage*, float) override { return 1; }
    Tamber::GUI::tbIPage* GetCurrentPage() override { return nullptr; }
    int IsPaused() const override { return 0; }
    int SetPaused(int) override { return 1; }
    int GetWaitForAnimations() const override { return 0; }
    int SetWaitForAnimations(int) override { return 1; }
};

class ProjectTest : public testing::Test {
protected:
    ProjectTest() : m_Data("project") {
        m_Managers.WithRenderState();
        m_Managers.Create<Tamber::GUI::tbGUIManager>();
        m_Manager = m_Managers.Create<P::tbProjectManager>();
        m_Manager->Init();
        auto watch = std::make_unique<tbFakeStopWatch>(tbDescFakeStopWatch(L"System StopWatch"));
        // The plain pointer is taken before the list becomes the owner, and is how the tests move
        // the clock afterwards.
        m_Watch = watch.get();
        m_Root->GetMainList()->Append(std::move(watch));
        // The first hook counts a frame and then answers true through the comma operator. The
        // others do nothing or are left empty, so m_Frames is the only trace of a draw.
        m_Root->SetFrameHooks(
            {[this](bool, std::uint32_t) { return ++m_Frames, true; }, [](bool) {}, {}, {}});
        // Warnings are counted for the whole process; without this, those of an earlier test would
        // upset the exact counts below.
        platform::os::ResetWarningsForTests();
    }

    // Returns void because a fatal gtest assertion needs it. A failed write ends only this helper,
    // though the test is still marked as failed. Writing an existing name replaces the file.
    void WriteFile(const std::string& name, const P::tbSceneFile& file) {
        std::string error;
        ASSERT_TRUE(platform::os::WriteFileAtomically(m_Data.Root() / name, Bytes(file), error)) << error;
    }

    // A one-scene file whose fog ends at `far`.
    void WriteSceneWithFog(const std::string& name, float farRange) {
        auto file = MakeFullFile();
        file->scenes[0]->environment.values.fogEnd = farRange;
        WriteFile(name, *file);
    }

    // A null menu, the default, means a project that draws no loading screen.
    P::tbProject* Create(const std::wstring& name, const std::wstring& file,
                         Tamber::GUI::tbIMenu* menu = nullptr) {
        return dynamic_cast<P::tbProject*>(m_Manager->CreateProject(name, file, menu, 0, nullptr));
    }

    // Members are made in this order and destroyed in reverse. The scratch root therefore outlasts
    // the managers that read from it, and m_Root asks for the platform only once m_Managers
    // exists.
    tbScratchDataRoot m_Data;
    tbTestManagers m_Managers;
    Tamber::TamberPlatform* m_Root = dynamic_cast<Tamber::TamberPlatform*>(Tamber::Tamber::GetInstance());
    P::tbProjectManager* m_Manager = nullptr;
    tbFakeStopWatch* m_Watch = nullptr;
    int m_Frames = 0;
};

TEST_F(ProjectTest, ARepeatedNameAnswersTheFirstProjectAndReadsNothingAgain) {
    WriteSceneWithFog("Base.ttl", 2000.0f);
    P::tbProject* first = Create(L"Game Level", L"Base.ttl");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSceneCount(), 1);
    // The same file now holds another fog range, so a second read would show as 900 in the check
    // below.
    WriteSceneWithFog("Base.ttl", 900.0f);
    EXPECT_EQ(Create(L"Game Level", L"Base.ttl"), first);
    EXPECT_EQ(first->GetEnvironmentRange().y, 2000.0f);
    EXPECT_EQ(m_Manager->GetProjectCount(), 1u);
    EXPECT_EQ(m_Manager->GetProject(L"Game Level"), first);
    // Project names are compared with their case.
    EXPECT_EQ(m_Manager->GetProject(L"game level"), nullptr);
}

TEST_F(ProjectTest, ReadingSetsTheCurrentSceneAndTheTailSelection) {
    auto file = MakeFullFile();
    WriteFile("Tail.ttl", *file);
    // Both files come from one object and differ only in the tail blocks, so the selection of 0 or
    // -1 depends on nothing else.
    file->tailBlocks.clear();
    WriteFile("NoTail.ttl", *file);
    P::tbProject* withTail = Create(L"A", L"Tail.ttl");
    P::tbProject* withoutTail = Create(L"B", L"NoTail.ttl");
    EXPECT_EQ(withTail->GetTailSelection(), 0);
    EXPECT_EQ(withoutTail->GetTailSelection(), -1);
    EXPECT_EQ(withTail->GetCurrentScene(), 0);
}

TEST_F(ProjectTest, TheLoadingScreenDrawsAtMostOnceInEachHundredthOfASecond) {
    tbNullMenu menu;
    m_Watch->seconds = 0.0f;
    P::tbProject* project = Create(L"Loading", L"", &menu);
    // Creation notes the time but draws nothing, so the first hundredth is counted from 0.
    EXPECT_EQ(project->GetLastRedrawTime(), 0.0f);
    EXPECT_EQ(m_Frames, 0);
    std::vector<float> drawnAt;
    // 0.004 and 0.009 fall within a hundredth of the start, and 0.011 is the first time past it.
    // 0.015 comes only 0.004 after that draw, while 0.022 comes 0.011 after it and draws again.
    for (float seconds : {0.004f, 0.009f, 0.011f, 0.015f, 0.022f}) {
        m_Watch->seconds = seconds;
        const int before = m_Frames;
        project->RedrawLoadingScreen();
        if (m_Frames != before) {
            drawnAt.push_back(seconds);
        }
    }
    EXPECT_EQ(drawnAt, (std::vector<float>{0.011f, 0.022f}));
}

TEST_F(ProjectTest, WithoutALoadingMenuNoFrameIsDrawn) {
    P::tbProject* project = Create(L"Quiet", L"");
    // A full second is far beyond the redraw interval, so it must be the missing menu that
    // prevents the frame.
    m_Watch->seconds = 1.0f;
    project->RedrawLoadingScreen();
    EXPECT_EQ(m_Frames, 0);
}

TEST_F(ProjectTest, EveryResetEventDeletesTheProjects) {
    Tamber::tbEventManager* bus = m_Root->GetEventManager();
    // The second round shows that the manager still works after a reset: the same name can be
    // created and deleted again.
    for (int round = 0; round < 2; ++round) {
        Create(L"Level", L"");
        ASSERT_EQ(m_Manager->GetProjectCount(), 1u);
        // As the application subscribes its managers after each reset.
        bus->Subscribe(Tamber::Events::kReset, Tamber::MakeDelegate(m_Manager, &P::tbProjectManager::Reset),
                       static_cast<Tamber::tbProcess*>(m_Manager));
        bus->Fire(Tamber::Events::kApplyQueued | Tamber::Events::kReset);
        EXPECT_EQ(m_Manager->GetProjectCount(), 0u) << "round " << round;
        // Clears the bus so that the next round subscribes afresh, without the subscription of
        // this one.
        bus->Clear();
    }
}

TEST_F(ProjectTest, TheEnvironmentOperationsActOnTheFirstScene) {
    // A fog end of 2 makes the derived value below come out as exactly 1.
    WriteSceneWithFog("Fog.ttl", 2.0f);
    P::tbProject* project = Create(L"Fog", L"Fog.ttl");
    const platform::math::Vec4 range = project->GetEnvironmentRange();
    EXPECT_EQ(range.x, 50.0f);
    EXPECT_EQ(range.y, 2.0f);
    // The third part is derived from the fog end as 1 / (end - 1): an end of 2 gives 1, and the
    // 101 set below gives 1 / 100 = 0.01. The fog start has no part in it.
    EXPECT_EQ(range.z, 1.0f);
    EXPECT_EQ(range.w, 0.0f);
    project->SetSunPosition(1.0f, 2.0f, 3.0f);
    project->SetSunColour(0.5f, 0.25f, 0.125f);
    project->SetEnvironmentColourA(0.1f, 0.2f, 0.3f);
    project->SetEnvironmentColourB(0.4f, 0.5f, 0.6f);
    project->SetEnvironmentColourC(0.7f, 0.8f, 0.9f);
    project->SetEnvironmentRange(10.0f, 101.0f);
    EXPECT_EQ(project->GetSunPosition().z, 3.0f);
    EXPECT_EQ(project->GetSunColour().y, 0.25f);
    // The setter takes three parts; the fourth stays at 1.
    EXPECT_EQ(project->GetSunColour().w, 1.0f);
    EXPECT_EQ(project->GetEnvironmentColourA().z, 0.3f);
    EXPECT_EQ(project->GetEnvironmentColourB().x, 0.4f);
    EXPECT_EQ(project->GetEnvironmentColourC().y, 0.8f);
    EXPECT_EQ(project->GetEnvironmentRange().z, 0.01f);
    // The setters write into the loaded scene record itself, where the sun's position is kept as
    // the light direction. There is no second copy to keep in step.
    const auto& stored = project->GetFile()->scenes[0]->environment.values;
    EXPECT_EQ(stored.lightDirection[0], 1.0f);
    EXPECT_EQ(stored.fogStart, 10.0f);
}

TEST_F(ProjectTest, AMissingFileWarnsOnceAndLeavesAProjectWithoutScenes) {
    P::tbProject* project = Create(L"Missing", L"Nowhere/Base.ttl");
    Create(L"Missing Again", L"Nowhere/Base.ttl");
    // Two projects asked for the same missing file, yet one warning is expected, as a path is
    // reported once.
    EXPECT_EQ(platform::os::WarningCount(), 1);
    EXPECT_EQ(project->GetSceneCount(), 0);
    EXPECT_EQ(project->FindTree(L"Palm"), nullptr);
    // Without a scene the setter has nowhere to store the colour. The getters then answer fixed
    // values: 1 for the colours, 0 for the position.
    project->SetSunColour(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(project->GetSunColour().x, 1.0f);
    EXPECT_EQ(project->GetSunPosition().y, 0.0f);
    EXPECT_EQ(project->GetEnvironmentColourB().z, 1.0f);
}

TEST_F(ProjectTest, ABadFileKeepsNoSceneAndWarnsNamingTheFault) {
    auto file = MakeFullFile();
    // A placement that points at model 300 makes the reader refuse the file.
    file->scenes[0]->placements[0].modelIndex = 300;
    WriteFile("Bad.ttl", *file);
    P::tbProject* project = Create(L"Bad", L"Bad.ttl");
    EXPECT_EQ(project->GetSceneCount(), 0);
    // The whole file is dropped, not just the bad scene, so nothing half read can be reached
    // through the project.
    EXPECT_EQ(project->GetFile(), nullptr);
    EXPECT_EQ(project->GetWater(), nullptr);
    EXPECT_EQ(platform::os::WarningCount(), 1);
}

TEST_F(ProjectTest, GetWaterAnswersTheFirstScenesRecordForTheWaterToKeep) {
    auto file = MakeFullFile();
    // The second scene comes with a block of its own, added to the parallel list in the same step.
    // It is there to show that GetWater keeps to the first scene.
    file->scenes.push_back(std::move(MakeEmptyFile(1)->scenes[0]));
    file->sceneBlocks.emplace_back(P::RecordSize::kProjectBlock);
    WriteFile("Lake.ttl", *file);
    P::tbProject* project = Create(L"Lake", L"Lake.ttl");
    Tamber::Water::tbWaterRecord* water = project->GetWater();
    ASSERT_EQ(project->GetSceneCount(), 2);
    // Compares addresses, not values: the caller gets the live record, which is why the height
    // written below is seen by the next call.
    ASSERT_EQ(water, &project->GetFile()->scenes[0]->water.values);
    EXPECT_EQ(water->enabled, 1);
    EXPECT_EQ(water->height, 30.0f);
    water->height = 31.5f;
    EXPECT_EQ(project->GetWater()->height, 31.5f) << "the game raises the water the surface reads";
}

TEST_F(ProjectTest, FindTreeAnswersTheFirstExactMatch) {
    auto file = MakeFullFile();
    WriteFile("Trees.ttl", *file);
    P::tbProject* project = Create(L"Trees", L"Trees.ttl");
    const auto* palm = project->FindTree(L"Palm");
    ASSERT_NE(palm, nullptr);
    // The answer is the file's own tree, not a copy.
    EXPECT_EQ(palm, project->GetFile()->scenes[0]->trees[0].get());
    EXPECT_EQ(project->FindTree(L"palm"), nullptr);
}

TEST_F(ProjectTest, FindObjectAnswersTheFirstExactMatch) {
    auto file = MakeFullFile();
    // Makes three objects: Sparks, sparks and Sparks again. The middle one tests the case of the
    // name, the last one that the earliest match wins.
    P::tbImage second = file->scenes[0]->objects[0];
    P::PutWideName(second, 0, P::kNameField, L"sparks");
    file->scenes[0]->objects.push_back(second);
    // Appending an element of the same vector is allowed by the standard library, even if the
    // vector has to grow.
    file->scenes[0]->objects.push_back(file->scenes[0]->objects[0]);
    WriteFile("Objects.ttl", *file);
    P::tbProject* project = Create(L"Objects", L"Objects.ttl");
    const Tamber::tbSceneRecord* scene = project->GetScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(project->FindObject(L"Sparks"), &scene->objects[0]);
    EXPECT_EQ(project->FindObject(L"sparks"), &scene->objects[1]);
    EXPECT_EQ(project->FindObject(L"SPARKS"), nullptr);
}

TEST_F(ProjectTest, TheEnvironmentSettersChangeWhatTheRenderStatesLoadNext) {
    WriteFile("Light.ttl", *MakeFullFile());
    P::tbProject* project = Create(L"Light", L"Light.ttl");
    // Converted to the interface type before it is turned into a number, since LoadEnvironment
    // gets only the address and the interface may sit elsewhere within the record.
    const Tamber::RenderState::tbIEnvironmentSource* source = project->GetScene();
    auto* states = Tamber::RenderState::tbRenderStateManager::GetInstance();
    project->SetSunColour(0.5f, 0.25f, 0.125f);
    states->LoadEnvironment(reinterpret_cast<std::uintptr_t>(source));
    EXPECT_EQ(states->GetLightColor().y, 0.25f);
    project->SetSunColour(0.75f, 0.5f, 0.25f);
    // The same address is loaded again with a new colour behind it, so the render states must read
    // the values afresh and not skip a source they already know.
    states->LoadEnvironment(reinterpret_cast<std::uintptr_t>(source));
    EXPECT_EQ(states->GetLightColor().x, 0.75f);
}

TEST_F(ProjectTest, AProjectWithoutScenesHasNoSceneOrObjects) {
    // An empty file name is a valid way to make a project; it simply has no scenes, and the
    // lookups answer null.
    P::tbProject* project = Create(L"Empty", L"");
    EXPECT_EQ(project->GetScene(), nullptr);
    EXPECT_EQ(project->GetWater(), nullptr);
    EXPECT_EQ(project->FindObject(L"Sparks"), nullptr);
}

TEST_F(ProjectTest, BuildWorldFindsOrMakesTheWorld) {
    // BuildWorld makes the world through a creator registered under this name, which the fixture
    // does not supply.
    m_Root->RegisterCreator(L"tbWorld", std::make_unique<Tamber::tbProcessCreator<Tamber::tbWorld>>());
    P::tbProject* project = Create(L"World", L"");
    Tamber::tbIWorld* world = project->BuildWorld(L"World 1", L"unused");
    ASSERT_NE(world, nullptr);
    // The world is found by its name alone; the different second argument does not lead to a new
    // one.
    EXPECT_EQ(project->BuildWorld(L"World 1", L""), world);
    EXPECT_EQ(world->GetName(), L"World 1");
}

// The flags belong to the project and not to a scene, so they hold even without a file. Terrain
// starts out enabled.
TEST_F(ProjectTest, DisablingTerrainAndVegetationIsRemembered) {
    P::tbProject* project = Create(L"Flags", L"");
    EXPECT_TRUE(project->IsTerrainEnabled());
    project->DisableTerrain();
    project->DisableVegetation();
    EXPECT_FALSE(project->IsTerrainEnabled());
    EXPECT_FALSE(project->IsVegetationEnabled());
}

TEST_F(ProjectTest, DestroyProjectRemovesItFromTheList) {
    P::tbProject* project = Create(L"Gone", L"");
    m_Manager->DestroyProject(project, 0);
    // Only the name is used from here on, as the pointer is no longer valid once the project is
    // destroyed.
    EXPECT_EQ(m_Manager->GetProject(L"Gone"), nullptr);
}

}  // namespace
}  // namespace project_test
