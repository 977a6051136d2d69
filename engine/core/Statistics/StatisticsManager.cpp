/*
 * Owns the statistics pages and prints the one selected by m_ShownPage, where -1 means none.
 * Initialize and Reset hide the overlay but keep the pages; Shutdown destroys them. Update only
 * answers its event, as all drawing happens in Render.
 */
#include "engine/core/Statistics/StatisticsManager.h"

#include <utility>

#include "engine/core/EventManager/IEventManager.h"

namespace Tamber::Statistics {

tbStatisticsManager::tbStatisticsManager() = default;

tbStatisticsManager::~tbStatisticsManager() = default;

int tbStatisticsManager::Initialize() {
    m_ShownPage = -1;
    return 1;
}

int tbStatisticsManager::Update(std::uintptr_t) {
    return 1;
}

int tbStatisticsManager::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbStatisticsManager::Update), this);
    return 1;
}

int tbStatisticsManager::Render(std::uintptr_t) {
    // The upper bound is tested on each frame because Shutdown empties the pages without touching
    // m_ShownPage.
    if (!m_Pages.empty() && m_ShownPage >= 0 && static_cast<std::size_t>(m_ShownPage) < m_Pages.size()) {
        m_Pages[static_cast<std::size_t>(m_ShownPage)]->Print();
    }
    return 1;
}

int tbStatisticsManager::UnloadContext() {
    return 1;
}

int tbStatisticsManager::Reset() {
    // Drops the subscriptions made in RegisterEvents, so Update is not called again until the
    // manager is registered anew.
    ReleaseEvents();
    m_ShownPage = -1;
    return 1;
}

int tbStatisticsManager::Shutdown() {
    m_Pages.clear();
    return 1;
}

int tbStatisticsManager::AddStatistics(std::unique_ptr<tbIStatistics> page) {
    // A null page is ignored, so Render can use its entry without a null test.
    if (page != nullptr) {
        m_Pages.push_back(std::move(page));
    }
    return 1;
}

int tbStatisticsManager::SetShownPage(int index) {
    m_ShownPage = index >= 0 && static_cast<std::size_t>(index) < m_Pages.size() ? index : -1;
    return 1;
}

tbIStatistics* tbStatisticsManager::GetPage(std::size_t index) const {
    return index < m_Pages.size() ? m_Pages[index].get() : nullptr;
}

}  // namespace Tamber::Statistics

namespace Tamber::Statistics {

tbIStatisticsManager* tbIStatisticsManager::GetInstance() {
    return tbStatisticsManager::GetInstance();
}

}  // namespace Tamber::Statistics
