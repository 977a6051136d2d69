// The time to build the data set's main menu from its files (the menu file,
// then each of the five page files it lists, read through the file manager,
// their entities read and the backdrop and the preloaded main page attached
// on a hidden device), paid at start-up and at every return to the menu,
// against parsing the same six documents with TinyXML alone from memory in
// the same process. Needs the built data set; run with
// SDL_VIDEODRIVER=offscreen where there is no display.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "bench/support/MenuScene.h"
#include "engine/core/FileManager/XmlDocument.h"
#include "engine/gui/GUIManager/GUIManager.h"

namespace {

const std::vector<const char*> kMainMenuFiles{
    "MainMenu/MainMenu.xml",  "MainMenu/Intro1/Intro1.xml",   "MainMenu/Main/Main.xml",
    "MainMenu/Quit/Quit.xml", "MainMenu/Options/Options.xml", "MainMenu/Workshop/Workshop.xml"};

void BuildMainMenuFromItsFiles(benchmark::State& state) {
    const bench::MenuScene scene(state, "menu_build");
    if (!scene.Ready()) {
        return;
    }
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
    const bench::MenuScene scene(state, "menu_build");
    if (!scene.Ready()) {
        return;
    }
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
