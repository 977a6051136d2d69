#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Process/Process.h"
#include "engine/core/Singleton/Singleton.h"
#include "engine/core/Statistics/IStatistics.h"
#include "engine/core/Statistics/IStatisticsManager.h"

namespace Tamber::Statistics {

// The singleton that collects the managers' pages and draws the one shown,
// "StatisticsManager". No operation of the engine selects a page, so the
// overlay stays hidden unless SetShownPage is called.
class tbStatisticsManager : public tbIStatisticsManager,
                            public tbProcess,
                            public tbSingleton<tbStatisticsManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbStatisticsManager";
    // As its own class (its interface answers other modules).
    using tbSingleton<tbStatisticsManager>::GetInstance;
    tbStatisticsManager();
    ~tbStatisticsManager() override;

    const std::wstring& GetName() const override { return m_Name; }
    int Initialize() override;
    int Update(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int UnloadContext() override;
    int Reset() override;
    int Shutdown() override;
    // Its subscription as a core manager: Update on the root's update event.
    int RegisterEvents(tbIEventManager* eventManager) override;
    int AddStatistics(std::unique_ptr<tbIStatistics> page) override;

    // Shows the page at `index` (-1: none); an index outside the list hides
    // the overlay. Returns 1.
    int SetShownPage(int index);
    int GetShownPage() const { return m_ShownPage; }
    std::size_t GetPageCount() const { return m_Pages.size(); }
    tbIStatistics* GetPage(std::size_t index) const;

private:
    std::wstring m_Name = L"StatisticsManager";
    int m_ShownPage = -1;
    std::vector<std::unique_ptr<tbIStatistics>> m_Pages;
};

}  // namespace Tamber::Statistics
