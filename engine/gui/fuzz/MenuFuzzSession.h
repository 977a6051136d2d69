#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tinyxml.h>

#include "engine/core/FileManager/XmlDocument.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/MenuProcess/MenuDocument.h"
#include "engine/testing/NoDeviceInput.h"
#include "engine/testing/TestManagers.h"
#include "platform/os/Fatal.h"

namespace menu_fuzz {

// What menus and pages need to be read, made afresh for every input so that
// what one input leaves behind cannot change what the next one does: a root
// with its statistics and file managers, an input manager without a game
// controller and the GUI manager (no material manager: there are no textures
// to tint); every document the menus ask for is the one under test, and
// fatal reports are caught.
class tbMenuFuzzSession {
public:
    tbMenuFuzzSession() {
        Tamber::TamberInitDirectX(nullptr, nullptr, 64, 64, 0);
        m_Managers.Create<Tamber::Input::tbInputManager, Tamber::Testing::tbNoDeviceInputManager>();
        m_Managers.Create<Tamber::GUI::tbGUIManager>()->Init();
        m_PreviousSource = Tamber::GUI::SetMenuTextSource(
            [this](std::wstring_view) -> std::optional<std::string> { return m_Text; });
    }
    ~tbMenuFuzzSession() {
        Tamber::GUI::tbGUIManager::GetInstance()->Reset();
        Tamber::GUI::SetMenuTextSource(m_PreviousSource);
    }
    tbMenuFuzzSession(const tbMenuFuzzSession&) = delete;
    tbMenuFuzzSession& operator=(const tbMenuFuzzSession&) = delete;

    // Makes the document under test `data`; true when TinyXML alone reads it.
    bool Use(const std::uint8_t* data, std::size_t size) {
        m_Text.assign(reinterpret_cast<const char*>(data), size);
        TiXmlDocument document;
        return Tamber::File::ParseXmlText(document, m_Text);
    }

    // Whether `message` is the refusal of a document that does not read:
    // the reader's failure line, then the file with the row and column.
    static bool IsDocumentFailure(const std::string& message, std::string_view failure,
                                  std::string_view fileName) {
        const std::string opening = std::string(failure) + std::string(fileName) + " row ";
        return message.compare(0, opening.size(), opening) == 0 &&
               message.find(" column ") != std::string::npos;
    }

private:
    Tamber::Testing::tbTestManagers m_Managers;
    platform::os::ScopedFatalCapture m_Capture;
    std::string m_Text;
    Tamber::GUI::tbMenuTextSource m_PreviousSource;
};

}  // namespace menu_fuzz
