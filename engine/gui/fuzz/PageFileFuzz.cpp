#include <cstddef>
#include <cstdint>

#include "cmake/FuzzCheck.h"
#include "engine/gui/Page/Page.h"
#include "engine/gui/Page/PageDesc.h"
#include "engine/gui/fuzz/MenuFuzzSession.h"
#include "platform/os/Fatal.h"

using wc_fuzz::Require;

// Feeds arbitrary bytes to the page reader as a page file: it reports a
// fatal error exactly when the text is not a well-formed document, and
// otherwise makes the page, whatever the elements say.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once and kept to the end: the managers outlive every input.
    static auto* session = new menu_fuzz::tbMenuFuzzSession;
    const bool wellFormed = session->Use(data, size);
    bool reported = false;
    try {
        const Tamber::GUI::tbDescPage desc{L"Fuzz/Page.xml", L"Fuzz/Page.xml"};
        Tamber::GUI::tbPage page(&desc);
        page.SetAlpha(0.5f);
        page.Update(0);
    } catch (const platform::os::FatalReported&) {
        reported = true;
    }
    Require(reported == !wellFormed);
    return 0;
}
