#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class TiXmlDocument;

namespace Tamber::GUI {

// Where menu and page files come from: the text of the file of that data
// name, or none when it cannot be read.
using tbMenuTextSource = std::function<std::optional<std::string>(std::wstring_view fileName)>;

// Replaces the source of menu and page files (tests and tools feed
// documents from memory under any name); an empty source restores the
// data files read through the file manager. Returns the previous source.
tbMenuTextSource SetMenuTextSource(tbMenuTextSource source);

// Parses the file `fileName` from the current source into `document`. A file
// that cannot be read or is not well-formed is the fatal `failure` (the
// caller's text, ending in a line break), followed by a line naming the
// file, TinyXML's row and column and its description.
void LoadMenuDocument(TiXmlDocument& document, std::wstring_view fileName, std::wstring_view failure);

}  // namespace Tamber::GUI
