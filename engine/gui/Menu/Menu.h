#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/gui/MenuProcess/MenuProcess.h"

class TiXmlElement;

namespace Tamber {
class tbIParameters;
}

namespace Tamber::GUI {

struct tbDescMenu;

// A menu, "tbMenu": its pages and its own entities are read from its menu
// file when it is made; it owns its pages.
class tbMenu : public tbIMenu, public tbProcess, public tbEventManager, public tbMenuProcess {
public:
    // The longest frame step of fades and switches: menus are timed at 30
    // frames per second.
    static constexpr float kMaxFrameStep = 0.033333335f;

    // A missing Desc is the fatal "Menu constructor error"; a menu file that
    // cannot be read is the fatal "Could not load xml menu file.\n" with the
    // file, row, column and TinyXML's description.
    explicit tbMenu(const tbIParameters* desc);
    ~tbMenu() override;

    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    tbIPage* GetPage(std::wstring_view name) override;
    tbIPage* CreatePage(std::wstring_view name, std::wstring_view pageFile, int deferred,
                        tbIEventManager* eventManager) override;
    int DestroyPage(tbIPage* page, int deferred) override;
    int SetPage(tbIPage* page, float delay) override;
    tbIPage* GetCurrentPage() override { return m_CurrentPage; }
    int IsPaused() const override { return m_Paused; }
    int SetPaused(int flag) override;
    int GetWaitForAnimations() const override { return m_WaitForAnimations; }
    int SetWaitForAnimations(int flag) override;

    // Subscribes Update to Events::kUpdate and Render to Events::kRender of
    // `eventManager`.
    int RegisterEvents(tbIEventManager* eventManager) override;

    // One step of the page switch in progress and of the current page's
    // fade-in. Returns 1.
    int UpdateTransition();

    // The root's frame delta, at most kMaxFrameStep.
    static float FrameStep();

    const std::wstring& GetFileName() const { return m_FileName; }
    const std::wstring& GetStartPage() const { return m_StartPage; }
    tbIPage* GetPendingPage() const { return m_PendingPage; }
    const tbProcessList& GetPages() const { return m_Pages; }

private:
    explicit tbMenu(const tbDescMenu& desc);
    void ReadMenuFile();
    void ReadDescription(const TiXmlElement& description);
    void CreatePages(const TiXmlElement& pageList);

    std::wstring m_FileName;
    std::wstring m_StartPage;
    tbIPage* m_CurrentPage = nullptr;
    tbIPage* m_PendingPage = nullptr;
    float m_SwitchDelay = 0.0f;
    float m_SwitchElapsed = 0.0f;
    tbProcessList m_Pages;
    int m_Paused = 0;
    int m_WaitForAnimations = 0;
};

}  // namespace Tamber::GUI
