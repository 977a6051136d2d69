#include <cstddef>
#include <cstdint>
#include <string>

#include "cmake/FuzzCheck.h"
#include "engine/gui/Page/Page.h"
#include "engine/gui/Page/PageDesc.h"
#include "engine/gui/fuzz/MenuFuzzSession.h"
#include "platform/os/Fatal.h"

using wc_fuzz::Require;

// Feeds arbitrary bytes to the page reader as a page file, each input in a
// session of its own: a text that is not a well-formed document is refused
// with the reader's failure naming the file, row and column; a well-formed
// one never is (its elements may still be refused for what they say), and
// reading, fading and updating it neither crashes nor leaks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    menu_fuzz::tbMenuFuzzSession session;
    const bool wellFormed = session.Use(data, size);
    std::string refusal;
    bool refused = false;
    try {
        const Tamber::GUI::tbDescPage desc{L"Fuzz/Page.xml", L"Fuzz/Page.xml"};
        Tamber::GUI::tbPage page(&desc);
        page.SetAlpha(0.5f);
        page.Update(0);
    } catch (const platform::os::FatalReported& fatal) {
        refused = true;
        refusal = fatal.Message();
    }
    const bool documentRefused = refused && menu_fuzz::tbMenuFuzzSession::IsDocumentFailure(
                                                refusal, "Could not load xml Page file.\n", "Fuzz/Page.xml");
    Require(documentRefused == !wellFormed);
    return 0;
}
