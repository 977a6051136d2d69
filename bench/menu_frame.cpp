// One frame of the data set's main page (the menu's update with its
// navigation, its render and the GUI manager's pass after the scene),
// against drawing the same pictures and texts through the GUI objects
// alone (each instance's render event and the pass after the scene) in the
// same process: the ratio is the menu's own cost. Needs the built data set;
// run with SDL_VIDEODRIVER=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/MenuScene.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/FileManager/XmlDocument.h"
#include "engine/gui/Font/IFont.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/Picture/IPicture.h"
#include "engine/renderstate/RenderStateManager/RenderStateManager.h"

namespace {

// What the main page shows with nothing under the pointer: the backdrop,
// the title, five plates with their labels and the editor hint.
const std::vector<std::wstring> kEntries{L"Campaign", L"Free Ride", L"Racing", L"Options", L"Quit"};

std::vector<Tamber::tbInstance*> ShownInstances() {
    Tamber::GUI::tbGUIManager* gui = Tamber::GUI::tbGUIManager::GetInstance();
    std::vector<Tamber::tbInstance*> shown;
    const auto picture = [&](const std::wstring& name) {
        if (Tamber::GUI::tbIPicture* found = gui->GetPicture(name + L" Picture")) {
            shown.push_back(found->GetInstance(0));
        }
    };
    const auto text = [&](const std::wstring& name) {
        if (Tamber::GUI::tbIFont* found = gui->GetFont(name)) {
            shown.push_back(found->GetInstance(0));
        }
    };
    picture(L"Background");
    text(L"Main Title");
    for (const std::wstring& entry : kEntries) {
        picture(entry + L" Plate");
        text(entry + L" Label");
    }
    text(L"Editor Hint");
    return shown;
}

// One frame on the device: `draw` between the scene's begin and end, then
// a pixel read so that the frame's draws are waited for.
template <class Draw>
void Frame(platform::gfx::Device& device, Draw&& draw) {
    std::vector<platform::gfx::Color32> pixel;
    device.Clear(platform::gfx::kClearTarget | platform::gfx::kClearDepth, 0xFF000000u, 1.0f, 0);
    device.BeginScene();
    Tamber::RenderState::tbRenderStateManager::GetInstance()->Render(0);
    draw();
    Tamber::GUI::tbGUIManager::GetInstance()->PostRender(0);
    device.EndScene();
    device.ReadPixels(device.BackBuffer(), platform::gfx::Rect{0, 0, 1, 1}, pixel);
}

Tamber::GUI::tbIMenu* MainPage(benchmark::State& state) {
    if (!Tamber::File::ReadXmlText("MainMenu/MainMenu.xml")) {
        state.SkipWithError("the main menu's files are missing: is the data set built?");
        return nullptr;
    }
    return Tamber::GUI::tbGUIManager::GetInstance()->CreateMenu(L"Main Menu", L"MainMenu/MainMenu.xml",
                                                                L"MainMenu/Main/Main.xml", 0, nullptr);
}

void MainMenuFrames(benchmark::State& state) {
    const bench::MenuScene scene(state, "menu_frame");
    Tamber::GUI::tbIMenu* menu = scene.Ready() ? MainPage(state) : nullptr;
    if (menu == nullptr) {
        return;
    }
    for (auto _ : state) {
        Frame(scene.Device(), [menu] {
            menu->Update(0);
            menu->Render(0);
        });
    }
    state.counters["objects"] = static_cast<double>(ShownInstances().size());
}

void MainMenuPicturesAndTextsAlone(benchmark::State& state) {
    const bench::MenuScene scene(state, "menu_frame");
    Tamber::GUI::tbIMenu* menu = scene.Ready() ? MainPage(state) : nullptr;
    if (menu == nullptr) {
        return;
    }
    // One frame of the menu makes the main page current and places its texts.
    Frame(scene.Device(), [menu] {
        menu->Update(0);
        menu->Render(0);
    });
    const std::vector<Tamber::tbInstance*> shown = ShownInstances();
    for (auto _ : state) {
        Frame(scene.Device(), [&shown] {
            for (Tamber::tbInstance* instance : shown) {
                instance->Fire(Tamber::Events::kRender);
            }
        });
    }
    state.counters["objects"] = static_cast<double>(shown.size());
}

}  // namespace

BENCHMARK(MainMenuFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MainMenuPicturesAndTextsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
