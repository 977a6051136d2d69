/*
 * Builds a menu screen from an XML page file and then drives it by events. Construction picks the
 * file, reads its Description settings and parses the entity list; the entities are attached at
 * that point when the page preloads, otherwise by the first Update. From then on Update and Render
 * only fire events on the page's own event manager. The attached flag keeps the attachment from
 * running twice, and Activate restarts the fade and the timer.
 */
#include "engine/gui/Page/Page.h"

#include <array>
#include <memory>

#include <tinyxml.h>

#include "engine/core/Node/RequireDesc.h"
#include "engine/gui/MenuProcess/MenuAttributes.h"
#include "engine/gui/MenuProcess/MenuDocument.h"
#include "engine/gui/MenuProcess/MenuEntities.h"
#include "engine/gui/Page/PageDesc.h"
#include "engine/gui/Page/PageKeyboardTwins.h"
#include "engine/input/InputManager/IInputManager.h"

namespace Tamber::GUI {

namespace {

constexpr std::array<tbMenuKeyword, 2> kTransitions{{{"none", 0}, {"fade", 1}}};
// "LeftThumbRadial" has the same code here and in kNextInputs, so a page may name the one stick
// for both directions.
constexpr std::array<tbMenuKeyword, 3> kPrevInputs{
    {{"up", MenuInput::kUp}, {"left", MenuInput::kLeft}, {"LeftThumbRadial", MenuInput::kLeftThumbRadial}}};
constexpr std::array<tbMenuKeyword, 3> kNextInputs{{{"down", MenuInput::kDown},
                                                    {"right", MenuInput::kRight},
                                                    {"LeftThumbRadial", MenuInput::kLeftThumbRadial}}};
// "A" and "enter" give the same code, so a page file may use either word for the same select
// input.
constexpr std::array<tbMenuKeyword, 5> kSelectInputs{{{"A", MenuInput::kA},
                                                      {"enter", MenuInput::kA},
                                                      {"B", MenuInput::kB},
                                                      {"X", MenuInput::kX},
                                                      {"Y", MenuInput::kY}}};

}  // namespace

tbPage::tbPage(const tbIParameters* desc)
    : tbPage(RequireDesc<tbDescPage>(desc, L"Page constructor error")) {}

tbPage::tbPage(const tbDescPage& desc)
    : tbProcess(&desc),
      tbMenuProcess(static_cast<tbProcess&>(*this), static_cast<tbEventManager&>(*this)),
      m_FileName(desc.fileName) {
    ReadPageFile();
}

tbPage::~tbPage() {
    // Fired from the destructor body, while the event manager base and the members still exist.
    Fire(Events::kShutdown);
}

std::wstring_view tbPage::KeyboardTwin(std::wstring_view fileName) {
    for (const tbPageTwin& twin : kPageKeyboardTwins) {
        if (twin.padFile == fileName) {
            return twin.keyboardFile;
        }
    }
    // The view returned here is the caller's own text, so it lives only as long as that text does;
    // a twin's name comes from the constant table instead.
    return fileName;
}

void tbPage::ReadPageFile() {
    if (Input::tbIInputManager::GetInstance()->IsJoystickPresent() != 1) {
        // Without a twin the view points into m_FileName itself, hence the copy into a new string
        // before the assignment. Later messages and GetFileName then use the name of the file
        // really read.
        m_FileName = std::wstring(KeyboardTwin(m_FileName));
    }
    TiXmlDocument document;
    LoadMenuDocument(document, m_FileName, L"Could not load xml Page file.\n");
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) {
        return;
    }
    // The root belongs to the local document, so it is lent only for the parsing below and set
    // back to null before the document is destroyed.
    SetXmlRoot(root, m_FileName);
    // Read before the entity list because m_PreLoad and m_TransitionIn decide the steps that
    // follow.
    if (const TiXmlElement* description = root->FirstChildElement("Description")) {
        ReadDescription(*description);
    }
    ParseEntityList();
    // A preloaded page is marked attached here, so Update skips its first-call branch, including
    // the Activate in it.
    if (m_PreLoad != 0) {
        AttachEntities();
        m_Attached = 1;
    }
    Fire(Events::kApplyQueued);
    // A page that fades in starts at 0, so it is black rather than fully lit before its first
    // activation.
    if (m_TransitionIn == 1) {
        SetAlpha(0.0f);
    }
    SetXmlRoot(nullptr, m_FileName);
}

void tbPage::ReadDescription(const TiXmlElement& description) {
    for (const TiXmlElement* child = description.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const tbMenuAttributes attributes(*child, m_FileName);
        const std::string& element = child->ValueStr();
        if (element == "PreLoad") {
            // The flag is or-ed in: once one element has said "true", a later one with another
            // value does not clear it.
            m_PreLoad |= attributes.Is("value", "true", tbPresence::Required) ? 1 : 0;
        } else if (element == "AlwaysRender") {
            m_AlwaysRender |= attributes.Is("value", "true", tbPresence::Required) ? 1 : 0;
        } else if (element == "AlwaysTick") {
            m_AlwaysTick |= attributes.Is("value", "true", tbPresence::Required) ? 1 : 0;
        } else if (element == "Transition") {
            m_TransitionIn = attributes.Keyword("in", kTransitions, m_TransitionIn, tbPresence::Required);
            m_TransitionOut = attributes.Keyword("out", kTransitions, m_TransitionOut, tbPresence::Required);
        } else if (element == "Entities") {
            SetStartControl(attributes.String("startup"));
            // Navigation becomes an entity of the page like those from the entity list, carrying
            // its file and row as its source position.
            auto navigation = std::make_unique<tbMenuChangeControl>();
            navigation->name = L"ChangeControl";
            navigation->sourceFile = m_FileName;
            navigation->sourceLine = child->Row();
            navigation->prevInput =
                attributes.Keyword("prev", kPrevInputs, MenuInput::kNone, tbPresence::Required);
            navigation->nextInput =
                attributes.Keyword("next", kNextInputs, MenuInput::kNone, tbPresence::Required);
            navigation->selectInput =
                attributes.Keyword("select", kSelectInputs, MenuInput::kNone, tbPresence::Required);
            GetEntities().push_back(std::move(navigation));
        } else if (element == "MouseInput") {
            auto mouse = std::make_unique<tbMenuMouseInput>();
            mouse->name = L"MouseInput";
            mouse->sourceFile = m_FileName;
            mouse->sourceLine = child->Row();
            GetEntities().push_back(std::move(mouse));
        }
    }
}

int tbPage::Update(std::uintptr_t) {
    // Attaching comes before Activate, whose latches and colour concern the attached entities.
    if (m_Attached == 0) {
        AttachEntities();
        Activate();
        m_Attached = 1;
    }
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbPage::Render(std::uintptr_t) {
    Fire(Events::kRender);
    return 1;
}

int tbPage::SetAlwaysTick(int flag) {
    m_AlwaysTick = flag != 0 ? 1 : 0;
    return 1;
}

int tbPage::SetAlwaysRender(int flag) {
    m_AlwaysRender = flag != 0 ? 1 : 0;
    return 1;
}

int tbPage::SetEnabled(int flag) {
    // Stored as given, unlike the two flags above, so IsEnabled returns the caller's exact value.
    m_Enabled = flag;
    return 1;
}

int tbPage::SetSelectInput(int inputCode) {
    // A page without navigation ignores the code and still returns 1.
    if (tbMenuChangeControl* navigation = GetChangeControl()) {
        navigation->selectInput = inputCode;
    }
    return 1;
}

int tbPage::SetAlpha(float value) {
    m_Alpha = value;
    // Only the colour channels change: 0.5 gives (0.5, 0.5, 0.5, 1), a darker page that is no more
    // transparent.
    return SetColour(value, value, value, 1.0f);
}

int tbPage::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbPage::Update), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbPage::Render), this);
    return 1;
}

int tbPage::Activate() {
    ReArmLatches();
    SetAlpha(m_TransitionIn == 1 ? 0.0f : 1.0f);
    m_Timer = 0.0f;
    return 1;
}

}  // namespace Tamber::GUI
