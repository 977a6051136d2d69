/*
 * Checks which numbers the results report builds in each mode, where they stand and which field of
 * g_Report they show. One fixture serves two suites: flat numbers for Racing and the Editor, and
 * numbers carried by scene wings for the Campaign and FreeRide. Both look numbers up by name in
 * the GUI manager, then write to g_Report and read the value back through the number. A separate
 * test alters the report page's text before the level loads, to see how the build copes with a
 * missing wing.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Collection/ICollection.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/MenuProcess/MenuDocument.h"
#include "engine/gui/Number/INumber.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/tests/GameSession.h"
#include "platform/os/Log.h"

namespace {

using Tamber::tbGame;
using Tamber::GUI::tbGUIManager;

// A level of `mode` with a GUI manager, so that the level set-up reads the
// report page with its wings and builds the report's numbers.
class ReportTest : public ::testing::TestWithParam<const wchar_t*> {
protected:
    // The report is cleared first because it is a global that may hold values from another test.
    // The manager follows before the level, whose set-up adds the numbers to it.
    void SetUp() override {
        m_Gui = std::make_unique<Tamber::tbOwnedManager<tbGUIManager>>();
        m_Gui->Get()->Init();
        Tamber::g_Report = {};
        game = session.StartGame(L"Level1", GetParam());
        ASSERT_NE(game, nullptr);
    }
    // Takes things down in the reverse order, so the game is deleted while the manager holding its
    // numbers still exists. The null check matters because this also runs when SetUp failed.
    void TearDown() override {
        if (game != nullptr) {
            session.Root()->DeleteProcess(game, 0);
        }
        m_Gui->Get()->Shutdown();
        m_Gui.reset();
        Tamber::g_Report = {};
    }

    static tbGUIManager* Gui() { return tbGUIManager::GetInstance(); }
    // Finds a number's instance by its naming rule, the number's name followed by a blank and the
    // word Instance. Gives null when either the number or the instance is missing.
    static Tamber::tbInstance* Instance(const std::wstring& name) {
        Tamber::GUI::tbINumber* number = Gui()->GetNumber(name);
        return number != nullptr ? number->FindInstance(name + L" Instance") : nullptr;
    }
    // Whether the instance itself is a direct child of the named collection. The pointers are
    // compared, so another instance of the same name does not count, and a missing collection or
    // instance gives false.
    static bool Carries(const wchar_t* collection, const Tamber::tbInstance* instance) {
        Tamber::tbICollection* wing = Tamber::Tamber::GetInstance()->FindCollection(collection);
        if (wing == nullptr || instance == nullptr) {
            return false;
        }
        for (int i = 0; i < wing->GetChildCount(); ++i) {
            if (wing->GetChild(i) == instance) {
                return true;
            }
        }
        return false;
    }

    Tamber::Testing::tbGameSession session;
    std::unique_ptr<Tamber::tbOwnedManager<tbGUIManager>> m_Gui;
    tbGame* game = nullptr;
};

// A number's name and place. The flat tables use layout units that are scaled to the screen, and
// the wing tables use positions relative to the wing that are compared as they are.
struct tbExpected {
    const wchar_t* name;
    float x;
    float y;
    float z;
};

// Each number shows its report field as the field is now, not as it was
// when the number was made.
void ExpectBound(const wchar_t* name, int* field) {
    Tamber::GUI::tbINumber* number = tbGUIManager::GetInstance()->GetNumber(name);
    ASSERT_NE(number, nullptr) << name;
    *field = 7;
    // The second write below catches a number that reads its field once and then keeps the value.
    EXPECT_EQ(number->GetValue(), 7.0f) << name;
    *field = 1234;
    EXPECT_EQ(number->GetValue(), 1234.0f) << name;
}

using RacingReportTest = ReportTest;

// Flat numbers at their places on the 640 x 480 screen: half a unit across,
// 480 / 1024 down, each 4 x 7 units.
TEST_P(RacingReportTest, FlatNumbersStandInTheirColumnAndTheEditorHasNoScore) {
    const bool editor = std::wstring(GetParam()) == L"Editor";
    // The racing rows are 50 apart from 200 down, the editor's 70 apart from 255. The order
    // differs too: racing puts the acceleration above the lateral value, the editor below it. A
    // change to one table therefore cannot simply be copied to the other.
    const std::vector<tbExpected> racing = {
        {L"TrackLength", 480, 200, 0},   {L"TopSpeed", 480, 250, 0},
        {L"TopVerticalGs", 480, 300, 0}, {L"TopAccelerationGs ", 480, 350, 0},
        {L"TopLateralGs", 480, 400, 0},  {L"Smoothness", 480, 450, 0},
        {L"Nausia", 480, 500, 0},        {L"TotalAchievements", 480, 550, 0},
        {L"Score", 480, 600, 0}};
    const std::vector<tbExpected> editorRows = {
        {L"TrackLength", 790, 255, 0},  {L"TopSpeed", 790, 325, 0},           {L"TopVerticalGs", 790, 395, 0},
        {L"TopLateralGs", 790, 465, 0}, {L"TopAccelerationGs ", 790, 535, 0}, {L"Smoothness", 790, 605, 0},
        {L"Nausia", 790, 675, 0},       {L"TotalAchievements", 790, 745, 0}};
    // The first racing row, at 480 and 200, must come out at x 240 and y 93.75. The scale is
    // shared by all rows: 2 across and 3.28125 down. The z of the table is not checked here.
    for (const tbExpected& row : editor ? editorRows : racing) {
        Tamber::tbInstance* instance = Instance(row.name);
        ASSERT_NE(instance, nullptr) << row.name;
        EXPECT_FLOAT_EQ(instance->GetRestPosition().x, row.x * 0.5f) << row.name;
        EXPECT_FLOAT_EQ(instance->GetRestPosition().y, row.y * 480.0f / 1024.0f) << row.name;
        EXPECT_FLOAT_EQ(instance->GetRestScale().x, 4.0f * 0.5f) << row.name;
        EXPECT_FLOAT_EQ(instance->GetRestScale().y, 7.0f * 480.0f / 1024.0f) << row.name;
    }
    // Comparing the two conditions covers both modes at once: the score must be missing in the
    // editor and present in racing.
    EXPECT_EQ(editor, Gui()->GetNumber(L"Score") == nullptr);
    // The trailing blank of the name stays, so its instance has two.
    EXPECT_NE(Gui()->GetNumber(L"TopAccelerationGs ")->FindInstance(L"TopAccelerationGs  Instance"), nullptr);
    // The name without the blank must find nothing, so code that looks this number up has to spell
    // it with the blank.
    EXPECT_EQ(Gui()->GetNumber(L"TopAccelerationGs"), nullptr);
    // The campaign's scene numbers are none of these modes'.
    for (const wchar_t* absent : {L"Stunts", L"ObjectsBroken", L"FinalScore", L"Multiplier", L"HUD VGs"}) {
        EXPECT_EQ(Gui()->GetNumber(absent), nullptr) << absent;
    }
    // The names and fields are paired by hand because they do not all match: Nausia shows Nausea
    // and TotalAchievements shows ObjectivesHit.
    ExpectBound(L"TopSpeed", &Tamber::g_Report.TopSpeedWhole);
    ExpectBound(L"TopAccelerationGs ", &Tamber::g_Report.TopAccelerationGWhole);
    ExpectBound(L"Nausia", &Tamber::g_Report.Nausea);
    ExpectBound(L"TotalAchievements", &Tamber::g_Report.ObjectivesHit);
}

// The alias of the fixture gives this suite a name of its own, so these modes run only the flat
// test and the wing test gets its own pair.
INSTANTIATE_TEST_SUITE_P(Modes, RacingReportTest, ::testing::Values(L"Racing", L"Editor"));

using WingReportTest = ReportTest;

// The scene numbers stand relative to their wing, which carries them; the
// score wing shows the score and the time bonus in the campaign and the top
// G values with the time in FreeRide.
TEST_P(WingReportTest, SceneNumbersRideTheirWingAndTheScoreWingFollowsTheMode) {
    const bool campaign = std::wstring(GetParam()) == L"Campaign";
    // The status wing is the same in both modes, so this table is checked whichever one runs.
    const std::vector<tbExpected> status = {{L"Stunts", 70, 19, -51},
                                            {L"TrackLength", 70, 7, -51},
                                            {L"ObjectsBroken", 70, -5, -51},
                                            {L"TopSpeed", 68, -18.5f, -51}};
    // The seconds stand 5 to the right of their minutes, here for both the time and the par time
    // and again in the FreeRide table.
    const std::vector<tbExpected> campaignScore = {
        {L"Score", -83, 0, -51},           {L"TimeMinutes", -84, -6, -51},    {L"TimeSeconds", -79, -6, -51},
        {L"ParMinutes", -84.5f, -12, -51}, {L"ParSeconds", -79.5f, -12, -51}, {L"Multiplier", -66, -18, -51},
        {L"FinalScore", -85, -31, -51}};
    // FreeRide uses the same four heights as the status wing, 19, 7, -5 and -18.5, so its rows
    // line up with those on the other side.
    const std::vector<tbExpected> freeRideScore = {{L"HUD VGs", -80, 19, -51},
                                                   {L"HUD LGs", -80, 7, -51},
                                                   {L"HUD AGs", -80, -5, -51},
                                                   {L"TimeMinutes", -80, -18.5f, -51},
                                                   {L"TimeSeconds", -75, -18.5f, -51}};
    // Positions are compared exactly, since they should arrive unscaled. The check of the wing
    // matters as much as the place: a number with the right position but no parent wing would not
    // move with it. A missing number ends only this call, so the next wing is still checked.
    const auto expect = [](const std::vector<tbExpected>& rows, const wchar_t* wing) {
        for (const tbExpected& row : rows) {
            Tamber::tbInstance* instance = Instance(row.name);
            ASSERT_NE(instance, nullptr) << row.name;
            EXPECT_TRUE(Carries(wing, instance)) << row.name;
            EXPECT_EQ(instance->GetRestPosition().x, row.x) << row.name;
            EXPECT_EQ(instance->GetRestPosition().y, row.y) << row.name;
            EXPECT_EQ(instance->GetRestPosition().z, row.z) << row.name;
            // FinalScore is drawn wider than the others, 5 against 4.
            const float width = std::wstring(row.name) == L"FinalScore" ? 5.0f : 4.0f;
            EXPECT_EQ(instance->GetRestScale().x, width) << row.name;
        }
    };
    expect(status, L"ResultsStatusWingCollection");
    expect(campaign ? campaignScore : freeRideScore, L"ResultsScoreWingCollection");
    const std::vector<const wchar_t*> campaignOnly = {L"Score", L"ParMinutes", L"ParSeconds", L"Multiplier",
                                                      L"FinalScore"};
    for (const wchar_t* name : campaignOnly) {
        // Works in both directions: the number must exist in the campaign and must be absent in
        // FreeRide.
        EXPECT_EQ(campaign, Gui()->GetNumber(name) != nullptr) << name;
    }
    for (const wchar_t* name : {L"HUD VGs", L"HUD LGs", L"HUD AGs"}) {
        // The negation turns the rule round, so these three must be absent in the campaign.
        // TimeMinutes and TimeSeconds are in neither list because both modes have them.
        EXPECT_EQ(!campaign, Gui()->GetNumber(name) != nullptr) << name;
    }
    // Smoothness belongs to the flat reports, so finding it here would mean that the wrong report
    // was built.
    EXPECT_EQ(Gui()->GetNumber(L"Smoothness"), nullptr);
    ExpectBound(L"Stunts", &Tamber::g_Report.Stunts);
    ExpectBound(L"ObjectsBroken", &Tamber::g_Report.ObjectsBroken);
    ExpectBound(L"TimeSeconds", &Tamber::g_Report.TimeSeconds);
    if (campaign) {
        ExpectBound(L"FinalScore", &Tamber::g_Report.FinalScore);
        // The time bonus is the one float of the report.
        Tamber::g_Report.TimeBonus = 2.5f;
        // Checked by hand because ExpectBound takes a pointer to int. The half also shows that the
        // value is not rounded on its way.
        EXPECT_EQ(Gui()->GetNumber(L"Multiplier")->GetValue(), 2.5f);
    } else {
        ExpectBound(L"HUD LGs", &Tamber::g_Report.TopLateralGWhole);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, WingReportTest, ::testing::Values(L"Campaign", L"FreeRide"));

}  // namespace

namespace {

// A results scene without its score wing: the wing's numbers are left out,
// the log names the wing once, and the status wing still gets its own.
TEST(ReportMissingTest, AWingTheSceneLacksIsNamedOnceAndItsNumbersAreLeftOut) {
    Tamber::GUI::tbMenuTextSource data;
    // Installing the new source hands back the former one, which is stored in data. The lambda
    // holds data by reference, so when it is called during the level's loading it reads through
    // the former source, although data was still empty when the lambda was made.
    data = Tamber::GUI::SetMenuTextSource([&data](std::wstring_view name) -> std::optional<std::string> {
        // An empty result is passed on as it is, and texts other than the report page are returned
        // unchanged.
        std::optional<std::string> text = data(name);
        const std::string wing = "ResultsScoreWingCollection";
        if (text && name == L"GameMenu/Report/Report.xml") {
            // Renames every mention of the wing. The search resumes at the place just replaced,
            // which ends because the new name does not contain the old one.
            for (std::size_t at = text->find(wing); at != std::string::npos; at = text->find(wing, at)) {
                text->replace(at, wing.size(), "ResultsOtherWingCollection");
            }
        }
        return text;
    });
    // The count at the end must cover this test alone, so earlier warnings are reset and the
    // capture begins before the level loads.
    platform::os::ResetWarningsForTests();
    testing::internal::CaptureStderr();
    {
        // The inner block destroys the manager and the session before the log is read, so anything
        // written while they go is captured too.
        Tamber::Testing::tbGameSession session;
        Tamber::tbOwnedManager<tbGUIManager> gui;
        gui.Get()->Init();
        tbGame* game = session.StartGame(L"Level1", L"Campaign");
        ASSERT_NE(game, nullptr);
        // Two numbers of the missing wing must be absent, while one of the status wing shows that
        // the build went on after the gap.
        EXPECT_EQ(tbGUIManager::GetInstance()->GetNumber(L"FinalScore"), nullptr);
        EXPECT_EQ(tbGUIManager::GetInstance()->GetNumber(L"Score"), nullptr);
        EXPECT_NE(tbGUIManager::GetInstance()->GetNumber(L"Stunts"), nullptr);
        // Set-up has already built the report, as the check on Stunts shows. This second build
        // meets the same missing wing and must not log it again.
        game->BuildReport();
        session.Root()->DeleteProcess(game, 0);
        gui.Get()->Shutdown();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Puts the former source back, so later tests read the unaltered page.
    Tamber::GUI::SetMenuTextSource(data);
    const std::string line = "The results report has no collection ResultsScoreWingCollection";
    // If the line is not found at all, first + 1 wraps round to 0 and the second search covers the
    // whole log again, finding nothing, so only the first check fails.
    const std::size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "named once";
}

}  // namespace
