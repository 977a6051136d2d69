/*
 * Builds a menu from its XML file and steps it once per frame. Construction reads the start page
 * and start control, attaches the menu's own entities, then creates the listed pages, each named
 * by its page file. After that, Update fires the menu's own events, advances the page switch and
 * then ticks pages, while Render draws the same structure. SetPage only records a pending page and
 * a delay; UpdateTransition carries the switch out over later updates, so a paused menu does not
 * progress. The current and pending pointers refer to pages held in the page list and must be
 * cleared before those pages go.
 */
#include "engine/gui/Menu/Menu.h"

#include <algorithm>

#include <tinyxml.h>

#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/gui/Menu/MenuDesc.h"
#include "engine/gui/MenuProcess/MenuAttributes.h"
#include "engine/gui/MenuProcess/MenuDocument.h"
#include "engine/gui/Page/Page.h"
#include "engine/gui/Page/PageDesc.h"

namespace Tamber::GUI {

namespace {

// Activate and GetTransitionOut are called through tbPage, so a page of another class yields null
// here and is switched without fading out or being activated.
tbPage* AsPage(tbIPage* page) {
    return dynamic_cast<tbPage*>(page);
}

}  // namespace

tbMenu::tbMenu(const tbIParameters* desc)
    : tbMenu(RequireDesc<tbDescMenu>(desc, L"Menu constructor error")) {}

// tbMenuProcess is the last base in the class's list, so the process and event manager handed to
// it are already constructed. The file is read in the body because making pages needs m_Pages,
// which is initialised after m_StartPage.
tbMenu::tbMenu(const tbDescMenu& desc)
    : tbProcess(&desc),
      tbMenuProcess(static_cast<tbProcess&>(*this), static_cast<tbEventManager&>(*this)),
      m_FileName(desc.fileName),
      m_StartPage(desc.startPage) {
    ReadMenuFile();
}

tbMenu::~tbMenu() {
    // Shutdown is fired while the pages still exist. The two page pointers are then cleared before
    // the list, so that nothing running during Clear can find a page that is being deleted.
    Fire(Events::kShutdown);
    m_CurrentPage = nullptr;
    m_PendingPage = nullptr;
    m_Pages.Clear();
}

// A frame of 0.5 seconds counts as about 0.033, so a full fade takes at least about 30 updates,
// and slow frames stretch fades and delays instead of skipping them.
float tbMenu::FrameStep() {
    return std::min(Tamber::GetInstance()->GetFrameDelta(), kMaxFrameStep);
}

void tbMenu::ReadMenuFile() {
    TiXmlDocument document;
    LoadMenuDocument(document, m_FileName, L"Could not load xml menu file.\n");
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) {
        return;
    }
    // The description must be read before the page list, because CreatePages compares each file
    // with m_StartPage.
    SetXmlRoot(root, m_FileName);
    if (const TiXmlElement* description = root->FirstChildElement("Description")) {
        ReadDescription(*description);
    }
    // The menu's own entities are made before its pages', so that their
    // pictures, drawn in the order they were made, lie under every page.
    ParseEntityList();
    AttachEntities();
    if (const TiXmlElement* pageList = root->FirstChildElement("PageList")) {
        CreatePages(*pageList);
    }
    Fire(Events::kApplyQueued);
    // The document is a local whose elements die on return, so the stored root must not outlive
    // this call.
    SetXmlRoot(nullptr, m_FileName);
}

void tbMenu::ReadDescription(const TiXmlElement& description) {
    for (const TiXmlElement* child = description.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const tbMenuAttributes attributes(*child, m_FileName);
        if (child->ValueStr() == "Pages") {
            // Read even when the creator chose the start page, so that a file
            // without it is still named.
            std::wstring startup = attributes.String("startup");
            if (m_StartPage.empty()) {
                m_StartPage = std::move(startup);
            }
        } else if (child->ValueStr() == "Entities") {
            SetStartControl(attributes.String("startup"));
        }
    }
}

void tbMenu::CreatePages(const TiXmlElement& pageList) {
    for (const TiXmlElement* entry = pageList.FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const std::wstring file = tbMenuAttributes(*entry, m_FileName).String("filename");
        tbIPage* page = CreatePage(file, file, 0, nullptr);
        // The match is exact. When no entry equals the start page, the menu begins without a
        // current page; when one does, it becomes current at once, without a switch or Activate.
        if (file == m_StartPage) {
            m_CurrentPage = page;
        }
    }
}

int tbMenu::Update(std::uintptr_t) {
    if (m_Paused != 0) {
        return 1;
    }
    // Set before the events fire, because the action entities ask the GUI manager for the current
    // menu while they run.
    tbGUIManager::GetInstance()->SetCurrentMenu(this);
    Fire(Events::kApplyQueuedAndUpdate);
    // Done before the page loop, so a page that becomes current in this step is also updated in
    // this frame.
    UpdateTransition();
    for (tbIProcess* process : m_Pages.Snapshot()) {
        auto* page = dynamic_cast<tbIPage*>(process);
        if (page->IsEnabled() != 0 && (page == m_CurrentPage || page->GetAlwaysTick() != 0.0f)) {
            page->Update(0);
        }
    }
    return 1;
}

int tbMenu::Render(std::uintptr_t) {
    if (m_Paused != 0) {
        return 1;
    }
    Fire(Events::kRender);
    for (tbIProcess* process : m_Pages.Snapshot()) {
        auto* page = dynamic_cast<tbIPage*>(process);
        if (page->IsEnabled() != 0 && (page == m_CurrentPage || page->GetAlwaysRender() != 0.0f)) {
            page->Render(0);
        }
    }
    return 1;
}

tbIPage* tbMenu::GetPage(std::wstring_view name) {
    return dynamic_cast<tbIPage*>(Tamber::GetInstance()->FindProcess(name, &m_Pages));
}

tbIPage* tbMenu::CreatePage(std::wstring_view name, std::wstring_view pageFile, int deferred,
                            tbIEventManager* eventManager) {
    const tbDescPage desc{std::wstring(name), std::wstring(pageFile)};
    return dynamic_cast<tbIPage*>(
        Tamber::GetInstance()->CreateProcess(L"tbPage", desc, deferred, eventManager, &m_Pages));
}

int tbMenu::DestroyPage(tbIPage* page, int deferred) {
    // Both pointers are dropped before the delete. Losing the pending page cancels the switch, and
    // UpdateTransition goes back to fading in the current page.
    if (page == m_CurrentPage) {
        m_CurrentPage = nullptr;
    }
    if (page == m_PendingPage) {
        m_PendingPage = nullptr;
    }
    return Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(page), deferred, &m_Pages);
}

int tbMenu::SetPage(tbIPage* page, float delay) {
    // Only the current page is cleared; a switch already pending stays and still completes.
    if (page == nullptr) {
        m_CurrentPage = nullptr;
        return 1;
    }
    if (m_PendingPage != nullptr) {
        return 1;
    }
    // The exact comparison works because the fade-in clamps with min and so ends on exactly 1.0.
    if (m_CurrentPage != nullptr && m_CurrentPage->GetAlpha() != 1.0f) {
        return 1;
    }
    m_PendingPage = page;
    m_SwitchDelay = delay;
    m_SwitchElapsed = 0.0f;
    return 1;
}

// Runs in phases: with nothing pending it fades the current page in; otherwise it waits out the
// delay, fades the old page out if that page asks for it, and then swaps. With a delay of 0.05 and
// steps of 0.033, the first update waits and the second, at 0.067, goes on.
int tbMenu::UpdateTransition() {
    const float step = FrameStep();
    if (m_PendingPage == nullptr) {
        if (m_CurrentPage != nullptr && m_CurrentPage->GetAlpha() < 1.0f) {
            m_CurrentPage->SetAlpha(std::min(1.0f, m_CurrentPage->GetAlpha() + step));
        }
        return 1;
    }
    m_SwitchElapsed += step;
    if (m_SwitchElapsed < m_SwitchDelay) {
        return 1;
    }
    if (m_CurrentPage != nullptr) {
        const tbPage* current = AsPage(m_CurrentPage);
        if (current != nullptr && current->GetTransitionOut() == 1 && m_CurrentPage->GetAlpha() > 0.0f) {
            const float alpha = std::max(0.0f, m_CurrentPage->GetAlpha() - step);
            m_CurrentPage->SetAlpha(alpha);
            // When the alpha reaches 0 in this step, control falls through and the swap happens in
            // the same update.
            if (alpha > 0.0f) {
                return 1;
            }
        }
    }
    // The pending pointer is cleared before Activate, so a switch requested from there would not
    // be refused as already pending.
    m_CurrentPage = m_PendingPage;
    m_PendingPage = nullptr;
    if (tbPage* next = AsPage(m_CurrentPage)) {
        next->Activate();
    }
    return 1;
}

int tbMenu::SetPaused(int flag) {
    m_Paused = flag;
    return 1;
}

int tbMenu::SetWaitForAnimations(int flag) {
    m_WaitForAnimations = flag;
    return 1;
}

int tbMenu::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbMenu::Update), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbMenu::Render), this);
    return 1;
}

}  // namespace Tamber::GUI
