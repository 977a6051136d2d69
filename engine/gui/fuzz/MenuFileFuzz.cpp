#include <cstddef>
#include <cstdint>
#include <string>

#include "cmake/FuzzCheck.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/fuzz/MenuFuzzSession.h"
#include "platform/os/Fatal.h"

using wc_fuzz::Require;

// Feeds arbitrary bytes to the menu reader as a menu file, and as every page
// file it lists, each input in a session of its own: a text that is not a
// well-formed document is refused with the menu reader's failure naming the
// file, row and column; a well-formed one never is, and a menu it does not
// refuse for its elements is made, with its pages, and updates.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    menu_fuzz::tbMenuFuzzSession session;
    const bool wellFormed = session.Use(data, size);
    Tamber::GUI::tbGUIManager* gui = Tamber::GUI::tbGUIManager::GetInstance();
    std::string refusal;
    bool refused = false;
    try {
        Tamber::GUI::tbIMenu* menu = gui->CreateMenu(L"Fuzz Menu", L"Fuzz/Menu.xml", L"", 0, nullptr);
        Require(menu != nullptr);
        menu->Update(0);
    } catch (const platform::os::FatalReported& fatal) {
        refused = true;
        refusal = fatal.Message();
    }
    const bool documentRefused = refused && menu_fuzz::tbMenuFuzzSession::IsDocumentFailure(
                                                refusal, "Could not load xml menu file.\n", "Fuzz/Menu.xml");
    Require(documentRefused == !wellFormed);
    return 0;
}
