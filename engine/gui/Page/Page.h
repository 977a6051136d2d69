#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/gui/MenuProcess/MenuProcess.h"
#include "engine/gui/Page/IPage.h"

class TiXmlElement;

namespace Tamber {
class tbIParameters;
}

namespace Tamber::GUI {

struct tbDescPage;

// A page, "tbPage": its content is read from its page file (or, without a
// game controller, from the file's keyboard-and-mouse twin) when it is made.
// A menu drives it; its entities tick on its own event manager.
class tbPage : public tbIPage, public tbProcess, public tbEventManager, public tbMenuProcess {
public:
    // A missing Desc is the fatal "Page constructor error"; a page file that
    // cannot be read is the fatal "Could not load xml Page file.\n" with the
    // file, row, column and TinyXML's description.
    explicit tbPage(const tbIParameters* desc);
    ~tbPage() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    float GetAlwaysTick() const override { return m_AlwaysTick != 0 ? 1.0f : 0.0f; }
    int SetAlwaysTick(int flag) override;
    float GetAlwaysRender() const override { return m_AlwaysRender != 0 ? 1.0f : 0.0f; }
    int SetAlwaysRender(int flag) override;
    int SetEnabled(int flag) override;
    int IsEnabled() const override { return m_Enabled; }
    int GetHighlightIndex() const override { return tbMenuProcess::GetHighlightIndex(); }
    int SetSelectInput(int inputCode) override;
    float GetAlpha() const override { return m_Alpha; }
    int SetAlpha(float value) override;

    // Subscribes Update to Events::kUpdate and Render to Events::kRender of
    // `eventManager`.
    int RegisterEvents(tbIEventManager* eventManager) override;

    // Latches re-armed, fade restarted (alpha 0 with a fade-in, else 1),
    // timer zeroed: the page's first update and each time it becomes current.
    // Returns 1.
    int Activate();

    // The file actually read.
    const std::wstring& GetFileName() const { return m_FileName; }
    bool IsPreLoad() const { return m_PreLoad != 0; }
    bool IsAttached() const { return m_Attached != 0; }
    int GetTransitionIn() const { return m_TransitionIn; }
    int GetTransitionOut() const { return m_TransitionOut; }
    // Seconds counted by the page's timed ChangePage actions since it was
    // last activated.
    float GetTimer() const { return m_Timer; }
    void AddTime(float seconds) { m_Timer += seconds; }

    // The page file read in place of `fileName` without a game controller,
    // or `fileName` itself.
    static std::wstring_view KeyboardTwin(std::wstring_view fileName);

private:
    explicit tbPage(const tbDescPage& desc);
    void ReadPageFile();
    void ReadDescription(const TiXmlElement& description);

    std::wstring m_FileName;
    std::uint8_t m_PreLoad = 0;
    std::uint8_t m_AlwaysTick = 0;
    std::uint8_t m_AlwaysRender = 0;
    std::uint8_t m_Attached = 0;
    int m_TransitionIn = 0;
    int m_TransitionOut = 0;
    float m_Alpha = 1.0f;
    float m_Timer = 0.0f;
    int m_Enabled = 1;
};

}  // namespace Tamber::GUI
