#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <tinyxml.h>

namespace Tamber::File {

// Opens a narrow file name for reading through the file manager; null when it
// cannot be opened. Names of more than 255 characters do not open.
std::FILE* TiXmlFOpen(const char* name);

// Loads `document` from the file through the file manager: a file that does
// not open sets the library's "Failed to open file", an empty one "Error
// document empty."; CR LF pairs and lone CRs become LF, so line numbers match
// whatever the line ends. Returns false when the document has an error.
bool LoadXmlDocument(TiXmlDocument& document, const char* name,
                     TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
// The bytes of the file, read through the file manager; none when it does
// not open (as TiXmlFOpen) or cannot be read whole.
std::optional<std::string> ReadXmlText(const char* name);
// Parses `text` into `document` as LoadXmlDocument does: an empty text is
// "Error document empty.", line ends are unified first. Returns false when
// the document has an error.
bool ParseXmlText(TiXmlDocument& document, std::string_view text,
                  TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
// The same from an open stream, which the caller closes.
bool LoadXmlDocument(TiXmlDocument& document, std::FILE* handle,
                     TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

}  // namespace Tamber::File
