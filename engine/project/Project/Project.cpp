/*
 * Reads one scene project file into memory and answers lookups, world building and environment
 * settings from it. The constructor checks the description, copies its settings and calls
 * Activate, which finds the stopwatch, may draw the loading screen and reads the file into m_File.
 * Everything later goes through FirstScene, which is null when the read failed or the file holds
 * no scene. Environment changes are written to the record in memory, where the getters see them at
 * once.
 */
#include "engine/project/Project/Project.h"

#include <cstdio>
#include <vector>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "engine/core/FileManager/IFileManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/StopWatch/IStopWatch.h"
#include "engine/gui/GUIManager/IGUIManager.h"
#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "engine/project/Project/ProjectDesc.h"
#include "engine/project/SceneFile/SceneFile.h"
#include "engine/renderstate/RenderStateManager/IRenderStateManager.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Project {
namespace {

// Called from the base class initialiser, so a wrong description type is reported before the
// constructor body casts it without a check.
const tbDescProject* RequireProjectDesc(const tbIParameters* desc) {
    const auto* project = dynamic_cast<const tbDescProject*>(desc);
    if (project == nullptr) {
        ShowFatalError(L"Project constructor error");
    }
    return project;
}

// Taking a reference to exactly three floats makes an array of another size a compile error.
platform::math::Vec4 Colour(const float (&rgb)[3]) {
    return {rgb[0], rgb[1], rgb[2], 1.0f};
}

void SetColour(float (&rgb)[3], float r, float g, float b) {
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}

// The file's bytes through the file manager; false when it does not open
// or reads short.
bool ReadWholeFile(std::wstring_view fileName, std::vector<std::uint8_t>& bytes) {
    File::tbIFileManager* files = File::tbIFileManager::GetInstance();
    std::FILE* handle = nullptr;
    const int length = files->Open(fileName, &handle, 1, nullptr);
    // The handle decides, not the length, because an empty file opens with length 0 and still
    // counts as read.
    if (handle == nullptr) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(length));
    // The whole file is requested as one block, so anything but 1 means it was not read in full.
    // An empty file skips the call, since there is nothing to fetch.
    const bool read = length == 0 || files->Read(handle, bytes.data(), bytes.size(), 1) == 1;
    // The handle is closed before the result is returned, so a short read does not leave the file
    // open.
    files->Close(handle);
    return read;
}

}  // namespace

// Activate comes last because it uses both the file name and the loading menu.
tbProject::tbProject(const tbIParameters* desc) : tbProcess(RequireProjectDesc(desc)) {
    const auto& project = static_cast<const tbDescProject&>(*desc);
    m_FileName = project.fileName;
    m_LoadingMenu = project.loadingMenu;
    Activate();
}

tbProject::~tbProject() = default;

// The stopwatch is looked up first, as the redraw timing depends on it. The last redraw time is
// set to now, so the first redraw happens only if the interval has already passed after the menu
// update. An empty file name leaves the project without scenes and logs nothing.
void tbProject::Activate() {
    m_SystemStopWatch = dynamic_cast<tbIStopWatch*>(Tamber::GetInstance()->FindProcess(L"System StopWatch"));
    m_LastRedrawTime = ElapsedSeconds();
    if (m_LoadingMenu != nullptr) {
        GUI::tbIGUIManager::GetInstance()->Update(0);
    }
    RedrawLoadingScreen();
    if (!m_FileName.empty()) {
        ReadFile(m_FileName);
    }
}

// Without a stopwatch every reading is 0, so no time ever seems to pass between two redraws.
float tbProject::ElapsedSeconds() const {
    return m_SystemStopWatch != nullptr ? m_SystemStopWatch->GetElapsed() : 0.0f;
}

// Returns 1 when the file was read and parsed, 0 otherwise; a failure is logged and not fatal.
int tbProject::ReadFile(std::wstring_view fileName) {
    // The old file goes first, so a failed read leaves no scenes instead of stale ones. Pointers
    // from earlier lookups must not be used after this.
    m_File.reset();
    const std::string name = platform::os::ToUtf8(fileName);
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(fileName, bytes)) {
        platform::os::LogWarningOnce(
            "scene project " + name,
            fmt::format("Scene project \"{}\" cannot be read; the project has no scenes", name));
        return 0;
    }
    std::string error;
    m_File = ReadSceneFile(bytes, name, error);
    if (!m_File) {
        // Uses the same key as the warning above, so both kinds of failure are filed under the
        // file's name.
        platform::os::LogWarningOnce("scene project " + name, error + "; the project has no scenes");
        return 0;
    }
    // The selection state is set only after a successful parse, because the tail selection is
    // computed from the new file.
    m_CurrentScene = 0;
    m_TailSelection = TailSelection(*m_File);
    RedrawLoadingScreen();
    return 1;
}

// Draws one complete frame while loading, at most once per interval. It answers 1 even when
// nothing is drawn, so callers cannot tell from the result.
int tbProject::RedrawLoadingScreen() {
    if (m_LoadingMenu == nullptr) {
        return 1;
    }
    if (ElapsedSeconds() - m_LastRedrawTime < kRedrawInterval) {
        return 1;
    }
    // The time is stored before drawing, so a frame that cannot begin also waits a full interval
    // before the next try.
    m_LastRedrawTime = ElapsedSeconds();
    GUI::tbIGUIManager* gui = GUI::tbIGUIManager::GetInstance();
    gui->Update(0);
    Tamber* root = Tamber::GetInstance();
    // A frame that did not begin must not be ended, hence the return ahead of EndFrame.
    if (root->BeginFrame(1) == 0) {
        return 1;
    }
    // Eyes are numbered from 1. Without stereo the loop runs once and no eye is selected; with
    // stereo, eye 1 and then eye 2 each get the render pass followed by the GUI pass, inside the
    // same frame.
    const int eyes = root->IsStereoEnabled() ? 2 : 1;
    for (int eye = 1; eye <= eyes; ++eye) {
        if (eyes == 2) {
            root->SetStereoEye(eye);
        }
        RenderState::tbIRenderStateManager::GetInstance()->Render(0);
        gui->PostRender(0);
    }
    root->EndFrame(1);
    return 1;
}

// Covers both a missing file and an empty scene list, so callers need one null check. The scene
// stays owned by the file.
tbScene* tbProject::FirstScene() const {
    return m_File != nullptr && !m_File->scenes.empty() ? m_File->scenes.front().get() : nullptr;
}

// Counts all the scenes in the file, although the lookups use only the first.
int tbProject::GetSceneCount() const {
    return m_File != nullptr ? static_cast<int>(m_File->scenes.size()) : 0;
}

const ProceduralGardens::tbTreeRecord* tbProject::FindTree(std::wstring_view name) const {
    const tbScene* scene = FirstScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& tree : scene->trees) {
        // The name is taken from the tree record's image on each comparison, and the search stops
        // at the first match.
        if (ProceduralGardens::GetRecordName(tree->image) == name) {
            return tree.get();
        }
    }
    return nullptr;
}

// The water record is part of the scene, so a null answer means there is no scene, not a scene
// without water. The pointer leads to the stored record, so changes through it stay in the
// project.
Water::tbWaterRecord* tbProject::GetWater() const {
    tbScene* scene = FirstScene();
    return scene != nullptr ? &scene->water.values : nullptr;
}

const tbProjectObject* tbProject::FindObject(std::wstring_view name) const {
    const tbScene* scene = FirstScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const tbProjectObject& object : scene->record.objects) {
        if (object.name == name) {
            return &object;
        }
    }
    return nullptr;
}

tbSceneRecord* tbProject::GetScene() const {
    tbScene* scene = FirstScene();
    return scene != nullptr ? &scene->record : nullptr;
}

// An existing world is bound again to this project's scene instead of being built twice, so a
// second call with the same name returns the same world. Without a scene, a found world is
// returned untouched and a new one is returned as created.
tbIWorld* tbProject::BuildWorld(std::wstring_view worldName, std::wstring_view) {
    Tamber* root = Tamber::GetInstance();
    tbIWorld* world = root->FindWorld(worldName);
    tbScene* scene = FirstScene();
    if (world != nullptr) {
        if (scene != nullptr) {
            RebindWorld(world, *scene);
        }
        return world;
    }
    world = root->CreateWorld(worldName);
    if (world != nullptr && scene != nullptr) {
        BuildNewWorld(world, *scene);
    }
    return world;
}

// Only stores the flag; a world that already exists is not changed by this call.
int tbProject::DisableTerrain() {
    m_TerrainEnabled = false;
    return 1;
}

int tbProject::DisableVegetation() {
    m_VegetationEnabled = false;
    return 1;
}

// Without a scene the getters read one constant default record, shared by all projects, so they
// need no null check.
const RenderState::tbEnvironmentRecord& tbProject::Environment() const {
    static const tbEnvironmentRecord kNeverRead;
    const tbScene* scene = FirstScene();
    return scene != nullptr ? scene->environment.values : kNeverRead.values;
}

// Answers null without a scene, rather than the shared defaults, so a setter on one project cannot
// alter what others read.
RenderState::tbEnvironmentRecord* tbProject::MutableEnvironment() {
    tbScene* scene = FirstScene();
    return scene != nullptr ? &scene->environment.values : nullptr;
}

// The direction is stored as given, without normalising; SetColour serves here as a plain copy of
// three floats.
int tbProject::SetSunPosition(float x, float y, float z) {
    if (RenderState::tbEnvironmentRecord* e = MutableEnvironment()) {
        SetColour(e->lightDirection, x, y, z);
    }
    return 1;
}

platform::math::Vec3 tbProject::GetSunPosition() const {
    const float(&d)[3] = Environment().lightDirection;
    return {d[0], d[1], d[2]};
}

platform::math::Vec4 tbProject::GetSunColour() const {
    return Colour(Environment().lightColor);
}

int tbProject::SetSunColour(float r, float g, float b) {
    if (RenderState::tbEnvironmentRecord* e = MutableEnvironment()) {
        SetColour(e->lightColor, r, g, b);
    }
    return 1;
}

platform::math::Vec4 tbProject::GetEnvironmentColourA() const {
    return Colour(Environment().ambientColor);
}

int tbProject::SetEnvironmentColourA(float r, float g, float b) {
    if (RenderState::tbEnvironmentRecord* e = MutableEnvironment()) {
        SetColour(e->ambientColor, r, g, b);
    }
    return 1;
}

int tbProject::SetEnvironmentRange(float nearRange, float farRange) {
    if (RenderState::tbEnvironmentRecord* e = MutableEnvironment()) {
        e->fogStart = nearRange;
        e->fogEnd = farRange;
    }
    return 1;
}

// The third value depends on the far distance alone: a range of 10 to 101 reads back as (10, 101,
// 0.01, 0).
platform::math::Vec4 tbProject::GetEnvironmentRange() const {
    const RenderState::tbEnvironmentRecord& e = Environment();
    return {e.fogStart, e.fogEnd, 1.0f / (e.fogEnd - 1.0f), 0.0f};
}

platform::math::Vec4 tbProject::GetEnvironmentColourB() const {
    return Colour(Environment().fogColor);
}

int tbProject::SetEnvironmentColourB(float r, float g, float b) {
    if (RenderState::tbEnvironmentRecord* e = MutableEnvironment()) {
        SetColour(e->fogColor, r, g, b);
    }
    return 1;
}

platform::math::Vec4 tbProject::GetEnvironmentColourC() const {
    return Colour(Environment().extraColor);
}

// Answers 1 even without a scene, when nothing is stored and the getter keeps returning the
// default colour.
int tbProject::SetEnvironmentColourC(float r, float g, float b) {
    if (RenderState::tbEnvironmentRecord* e = MutableEnvironment()) {
        SetColour(e->extraColor, r, g, b);
    }
    return 1;
}

}  // namespace Tamber::Project
