// The time to build the data set's main menu from its files (the menu file,
// then each page file it lists, read through the file manager, their
// entities read and the preloaded page attached), paid at start-up and at
// every return to the menu, against parsing the same three documents with
// TinyXML alone from memory in the same process. Needs the built data set.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/core/FileManager/XmlDocument.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/testing/NoDeviceInput.h"
#include "engine/testing/TestManagers.h"

namespace {

const std::vector<const char*> kMainMenuFiles{"MainMenu/MainMenu.xml", "MainMenu/Intro1/Intro1.xml",
                                              "MainMenu/Main/Main.xml"};

class MenuScene {
public:
    MenuScene() {
        Tamber::TamberInitDirectX(nullptr, nullptr, 64, 64, 0);
        // The pages ask it for a game controller.
        m_Managers.Create<Tamber::Input::tbInputManager, Tamber::Testing::tbNoDeviceInputManager>();
        m_Managers.Create<Tamber::GUI::tbGUIManager>()->Init();
    }
    ~MenuScene() {
        Tamber::GUI::tbGUIManager::GetInstance()->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
    }
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

private:
    Tamber::Testing::tbTestManagers m_Managers;
};

void BuildMainMenuFromItsFiles(benchmark::State& state) {
    const MenuScene scene;
    if (!Tamber::File::ReadXmlText(kMainMenuFiles.front())) {
        state.SkipWithError("the main menu's files are missing: is the data set built?");
        return;
    }
    Tamber::GUI::tbGUIManager* gui = Tamber::GUI::tbGUIManager::GetInstance();
    for (auto _ : state) {
        Tamber::GUI::tbIMenu* menu = gui->CreateMenu(L"Main Menu", L"MainMenu/MainMenu.xml", L"", 0, nullptr);
        benchmark::DoNotOptimize(menu);
        gui->DestroyMenu(menu, 0);
    }
    state.counters["documents"] = static_cast<double>(kMainMenuFiles.size());
}

void ParseMainMenuFilesWithTinyXmlAlone(benchmark::State& state) {
    const MenuScene scene;
    std::vector<std::string> texts;
    for (const char* file : kMainMenuFiles) {
        std::optional<std::string> text = Tamber::File::ReadXmlText(file);
        if (!text) {
            state.SkipWithError("the main menu's files are missing: is the data set built?");
            return;
        }
        texts.push_back(std::move(*text));
    }
    for (auto _ : state) {
        for (const std::string& text : texts) {
            TiXmlDocument document;
            document.Parse(text.c_str());
            benchmark::DoNotOptimize(document.RootElement());
        }
    }
    state.counters["documents"] = static_cast<double>(texts.size());
}

}  // namespace

BENCHMARK(BuildMainMenuFromItsFiles);
BENCHMARK(ParseMainMenuFilesWithTinyXmlAlone);
