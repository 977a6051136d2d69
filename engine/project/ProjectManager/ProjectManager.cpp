#include "engine/project/ProjectManager/ProjectManager.h"

namespace Tamber::Project {

int tbProjectManager::Shutdown() {
    delete this;
    return 1;
}

}  // namespace Tamber::Project
