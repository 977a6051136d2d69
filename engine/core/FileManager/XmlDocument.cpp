#include "engine/core/FileManager/XmlDocument.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/FileManager/FileManager.h"
#include "platform/os/Text.h"

namespace Tamber::File {
namespace {

// The wide-name buffer the names were converted into held 256 characters.
constexpr std::size_t kMaxNameLength = 255;

std::string WithUnixLineEnds(const std::vector<char>& text) {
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

bool LoadXmlDocument(TiXmlDocument& document, const char* name, TiXmlEncoding encoding) {
    std::FILE* handle = TiXmlFOpen(name);
    if (handle == nullptr) {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    const bool loaded = LoadXmlDocument(document, handle, encoding);
    tbFileManager::GetInstance()->Close(handle);
    return loaded;
}

bool LoadXmlDocument(TiXmlDocument& document, std::FILE* handle, TiXmlEncoding encoding) {
    tbFileManager* files = tbFileManager::GetInstance();
    document.Clear();
    document.ClearError();
    const int length = files->GetLength(handle);
    if (length <= 0) {
        document.SetError(TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    std::vector<char> bytes(static_cast<std::size_t>(length));
    if (files->Read(handle, bytes.data(), bytes.size(), 1) != 1) {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    const std::string text = WithUnixLineEnds(bytes);
    document.Parse(text.c_str(), nullptr, encoding);
    return !document.Error();
}

}  // namespace Tamber::File
