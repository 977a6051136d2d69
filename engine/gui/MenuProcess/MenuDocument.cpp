/*
 * Loads a menu's XML through a replaceable text source and reports a failure as a fatal error.
 * LoadMenuDocument asks the current source for the text, then parses it into the caller's
 * document. Both kinds of failure end in one message built from the document's error state.
 */
#include "engine/gui/MenuProcess/MenuDocument.h"

#include <utility>

#include <fmt/format.h>
#include <fmt/xchar.h>
#include <tinyxml.h>

#include "engine/core/FileManager/XmlDocument.h"
#include "engine/core/Helpers/FatalError.h"
#include "platform/os/Text.h"

namespace Tamber::GUI {

namespace {

// The names were converted into a buffer of 256 narrow characters.
constexpr std::size_t kFileNameLimit = 255;

std::optional<std::string> ReadDataFile(std::wstring_view fileName) {
    std::string narrow = platform::os::ToUtf8(fileName);
    // The limit counts UTF-8 bytes: 200 two-byte letters make 400 and are refused.
    if (narrow.size() > kFileNameLimit) {
        return std::nullopt;
    }
    return File::ReadXmlText(narrow.c_str());
}

tbMenuTextSource& Source() {
    static tbMenuTextSource source = ReadDataFile;
    return source;
}

}  // namespace

// Returns the previous source so that a caller can put it back; an empty one restores file
// reading.
tbMenuTextSource SetMenuTextSource(tbMenuTextSource source) {
    if (!source) {
        source = ReadDataFile;
    }
    return std::exchange(Source(), std::move(source));
}

void LoadMenuDocument(TiXmlDocument& document, std::wstring_view fileName, std::wstring_view failure) {
    const std::optional<std::string> text = Source()(fileName);
    if (text) {
        if (File::ParseXmlText(document, *text)) {
            return;
        }
    } else {
        // No parse has run, so the error is set by hand for the message below.
        document.Clear();
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    }
    ShowFatalError(fmt::format(L"{}{} row {} column {}: {}", failure, fileName, document.ErrorRow(),
                               document.ErrorCol(), platform::os::FromUtf8(document.ErrorDesc())));
}

}  // namespace Tamber::GUI
