#include <cstddef>
#include <cstdint>

#include "engine/gui/Page/Page.h"
#include "engine/gui/Page/PageDesc.h"
#include "engine/gui/fuzz/MenuFuzzSession.h"
#include "platform/os/Fatal.h"

// Feeds arbitrary bytes to the page reader as a page file, under the
// sanitizers: whatever the text and the elements say, reading, fading and
// updating the page neither crashes nor leaks. Which texts are reported is
// pinned by the page tests: the managers this session keeps across inputs
// carry state from one page to the next, so a report here depends on the
// inputs before it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once and kept to the end: the managers outlive every input.
    static auto* session = new menu_fuzz::tbMenuFuzzSession;
    session->Use(data, size);
    try {
        const Tamber::GUI::tbDescPage desc{L"Fuzz/Page.xml", L"Fuzz/Page.xml"};
        Tamber::GUI::tbPage page(&desc);
        page.SetAlpha(0.5f);
        page.Update(0);
    } catch (const platform::os::FatalReported&) {
        // A refused page is reported and read no further.
    }
    return 0;
}
