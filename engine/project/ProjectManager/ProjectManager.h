#pragma once

#include "engine/core/StandInManager/StandInManager.h"
#include "engine/project/ProjectManager/IProjectManager.h"

namespace Tamber::Project {

// "ProjectManager" until its subsystem is built: a manager that holds nothing and
// does nothing, so that the application's lifecycle runs through it.
class tbProjectManager : public tbStandInManager<tbIProjectManager, tbProjectManager> {
public:
    static constexpr std::wstring_view kManagerName = L"tbProjectManager";
    tbProjectManager() : tbStandInManager(L"ProjectManager") {}
};

}  // namespace Tamber::Project
