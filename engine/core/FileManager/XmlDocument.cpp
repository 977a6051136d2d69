#include "engine/core/FileManager/XmlDocument.h"

#include <cstring>
#include <string>

#include "engine/core/FileManager/FileManager.h"
#include "platform/os/Text.h"

namespace Tamber::File {
namespace {

// The wide-name buffer the names were converted into held 256 characters.
constexpr std::size_t kMaxNameLength = 255;

std::string WithUnixLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The whole stream; none when it cannot be read.
std::optional<std::string> ReadAll(std::FILE* handle) {
    tbFileManager* files = tbFileManager::GetInstance();
    const int length = files->GetLength(handle);
    if (length <= 0) {
        return std::string();
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (files->Read(handle, bytes.data(), bytes.size(), 1) != 1) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::FILE* TiXmlFOpen(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    const std::size_t length = std::strlen(name);
    const std::wstring wide = length > kMaxNameLength ? std::wstring() : platform::os::FromUtf8(name);
    if (wide.empty()) {
        return nullptr;
    }
    std::FILE* handle = nullptr;
    tbFileManager::GetInstance()->Open(wide, &handle, 1, nullptr);
    return handle;
}

std::optional<std::string> ReadXmlText(const char* name) {
    std::FILE* handle = TiXmlFOpen(name);
    if (handle == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> text = ReadAll(handle);
    tbFileManager::GetInstance()->Close(handle);
    return text;
}

// Longer than the longest UTF-8 sequence a lead byte can announce.
constexpr std::size_t kParsePadding = 8;

bool ParseXmlText(TiXmlDocument& document, std::string_view text, TiXmlEncoding encoding) {
    document.Clear();
    document.ClearError();
    if (text.empty()) {
        document.SetError(TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    std::string unified = WithUnixLineEnds(text);
    // TinyXML steps over a UTF-8 lead byte's whole sequence without looking
    // for the terminator, so a malformed last character would take it past
    // the end of the text: the padding keeps every such step on zeros.
    unified.append(kParsePadding, '\0');
    document.Parse(unified.c_str(), nullptr, encoding);
    return !document.Error();
}

bool LoadXmlDocument(TiXmlDocument& document, const char* name, TiXmlEncoding encoding) {
    const std::optional<std::string> text = ReadXmlText(name);
    if (!text) {
        document.Clear();
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    return ParseXmlText(document, *text, encoding);
}

bool LoadXmlDocument(TiXmlDocument& document, std::FILE* handle, TiXmlEncoding encoding) {
    const std::optional<std::string> text = ReadAll(handle);
    if (!text) {
        document.Clear();
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    return ParseXmlText(document, *text, encoding);
}

}  // namespace Tamber::File
