#include <cstddef>
#include <cstdint>

#include "cmake/FuzzCheck.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/fuzz/MenuFuzzSession.h"
#include "platform/os/Fatal.h"

using wc_fuzz::Require;

// Feeds arbitrary bytes to the menu reader as a menu file, and as every page
// file it lists: it reports a fatal error exactly when the text is not a
// well-formed document, and otherwise makes the menu and its pages.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once and kept to the end: the managers outlive every input.
    static auto* session = new menu_fuzz::tbMenuFuzzSession;
    const bool wellFormed = session->Use(data, size);
    Tamber::GUI::tbGUIManager* gui = Tamber::GUI::tbGUIManager::GetInstance();
    bool reported = false;
    try {
        Tamber::GUI::tbIMenu* menu = gui->CreateMenu(L"Fuzz Menu", L"Fuzz/Menu.xml", L"", 0, nullptr);
        Require(menu != nullptr);
        menu->Update(0);
    } catch (const platform::os::FatalReported&) {
        reported = true;
    }
    gui->Reset();
    Require(reported == !wellFormed);
    return 0;
}
