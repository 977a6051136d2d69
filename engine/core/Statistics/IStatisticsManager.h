#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Statistics/IStatistics.h"

namespace Tamber::Statistics {

// The collector of the managers' statistics pages, "StatisticsManager".
class tbIStatisticsManager {
public:
    virtual ~tbIStatisticsManager() = default;

    // The registered statistics manager, for other modules; a fatal error
    // naming it when none is registered.
    static tbIStatisticsManager* GetInstance();

    virtual const std::wstring& GetName() const = 0;
    // Hides the overlay (shown page -1); returns 1.
    virtual int Initialize() = 0;
    // Does nothing; returns 1. A delegate of the global bus's event
    // Events::kUpdate.
    virtual int Update(std::uintptr_t argument) = 0;
    // Prints the shown page, if any; returns 1. A delegate of
    // Events::kManagersRender.
    virtual int Render(std::uintptr_t argument) = 0;
    // Does nothing; returns 1.
    virtual int UnloadContext() = 0;
    // Releases the manager's handlers elsewhere and hides the overlay; keeps
    // the pages. Returns 1.
    virtual int Reset() = 0;
    // Deletes every page; returns 1.
    virtual int Shutdown() = 0;
    // Appends `page`; the manager owns it from then on. Returns 1.
    virtual int AddStatistics(std::unique_ptr<tbIStatistics> page) = 0;
};

}  // namespace Tamber::Statistics
