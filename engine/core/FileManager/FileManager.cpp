/*
 * Turns the file manager's lifecycle calls into event fires on its own event manager, so
 * subscribers there follow its unload, reset and shutdown.
 */
#include "engine/core/FileManager/FileManager.h"

#include "engine/core/Statistics/StatisticsManager.h"

namespace Tamber::File {

tbFileManager::tbFileStatistics::tbFileStatistics()
    : tbHeadingStatistics(L"******************** File Statistics ********************") {}

tbFileManager::tbFileManager() = default;

int tbFileManager::Initialize() {
    Statistics::tbStatisticsManager::GetInstance()->AddStatistics(std::make_unique<tbFileStatistics>());
    return 1;
}

int tbFileManager::UnloadContext() {
    Fire(Events::kUnloadContext);
    return 1;
}

int tbFileManager::Reset() {
    // Fired before Clear, which deletes the entries that are to receive it. ReleaseEvents then
    // deals with handlers held on other managers.
    Fire(Events::kReset);
    tbEventManager::Clear();
    ReleaseEvents();
    return 1;
}

int tbFileManager::Shutdown() {
    Fire(Events::kShutdown);
    return 1;
}

}  // namespace Tamber::File

namespace Tamber::File {

tbIFileManager* tbIFileManager::GetInstance() {
    return tbFileManager::GetInstance();
}

}  // namespace Tamber::File
