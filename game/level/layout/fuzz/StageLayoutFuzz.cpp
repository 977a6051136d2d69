#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cmake/FuzzCheck.h"
#include "game/level/layout/StageLayout.h"
#include "platform/os/Fatal.h"

using wc_fuzz::Require;

// Feeds arbitrary text to the layout-table reader: it either reports the
// scan error or returns rows each of a known kind, with -1 in the integers
// that do not belong to it, never more rows than the text has tokens.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool freeRide : {false, true}) {
        platform::os::ScopedFatalCapture capture;
        try {
            const Tamber::Layout::tbStageLayout layout =
                Tamber::Layout::ParseStageLayout(text, "fuzz", freeRide);
            Require(layout.rows.size() <= size / 10);
            for (const auto& row : layout.rows) {
                Require(row->kind >= 0 && row->kind <= 12);
                const bool track = row->kind == 0 || (row->kind == 6 && row->preset >= 0);
                Require(track == (row->style >= 0));
                Require(row->preset >= -1 && row->supportConfig >= -1);
                Require(!freeRide || row->kind == 3 || track);
            }
        } catch (const platform::os::FatalReported& fatal) {
            Require(fatal.Message().find("Scan Resource Error") != std::string::npos);
        }
    }
    return 0;
}
