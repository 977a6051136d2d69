#include "engine/core/Process/Process.h"

#include <algorithm>
#include <iterator>

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Root/Tamber.h"

namespace Tamber {

tbProcess::tbProcess() : m_Context(Tamber::GetInstance()->GetContext()) {}

tbProcess::tbProcess(const tbIParameters* desc) {
    if (desc == nullptr) {
        ShowFatalError(L"Process constructor error");
    }
    m_Name = desc->GetName();
    m_Context = Tamber::GetInstance()->GetContext();
}

tbProcess::tbProcess(RootProcessTag) {}

tbProcess::~tbProcess() {
    // Expire the token first: the removals queued below, and every queue that
    // still names this process, must no longer reach it.
    m_Life.reset();
    ReleaseEvents();
}

int tbProcess::RegisterEvents(tbIEventManager*) {
    return 1;
}

int tbProcess::AddEventEntry(tbIEventEntry* entry) {
    m_Handlers.push_back(entry);
    return 1;
}

int tbProcess::ReleaseEvents() {
    // Taken first: a manager may call back RemoveEventEntry while we walk.
    std::vector<tbIEventEntry*> handlers = std::move(m_Handlers);
    m_Handlers.clear();
    for (tbIEventEntry* entry : handlers) {
        entry->DetachTarget();
        entry->GetEventManager()->RemoveEvent(entry, 1);
    }
    return 1;
}

int tbProcess::RemoveEventEntry(tbIEventEntry* entry) {
    // Searched from the newest: a shared process (a material every track
    // piece subscribes) holds entries for every subscriber, and the one to
    // go is most often the latest, as when the last piece laid is removed.
    const auto found = std::find(m_Handlers.rbegin(), m_Handlers.rend(), entry);
    if (found != m_Handlers.rend()) {
        m_Handlers.erase(std::next(found).base());
    }
    return 1;
}

}  // namespace Tamber
