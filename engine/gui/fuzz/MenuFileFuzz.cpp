#include <cstddef>
#include <cstdint>

#include "cmake/FuzzCheck.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/fuzz/MenuFuzzSession.h"
#include "platform/os/Fatal.h"

using wc_fuzz::Require;

// Feeds arbitrary bytes to the menu reader as a menu file, and as every page
// file it lists, under the sanitizers: a menu it does not refuse is made,
// with its pages, and updates. Which texts are refused is pinned by the menu
// tests: the managers this session keeps carry state across inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once and kept to the end: the managers outlive every input.
    static auto* session = new menu_fuzz::tbMenuFuzzSession;
    session->Use(data, size);
    Tamber::GUI::tbGUIManager* gui = Tamber::GUI::tbGUIManager::GetInstance();
    try {
        Tamber::GUI::tbIMenu* menu = gui->CreateMenu(L"Fuzz Menu", L"Fuzz/Menu.xml", L"", 0, nullptr);
        Require(menu != nullptr);
        menu->Update(0);
    } catch (const platform::os::FatalReported&) {
        // A refused menu is reported and read no further.
    }
    gui->Reset();
    return 0;
}
