/*
 * Builds the root with its core managers, then starts, subscribes and stops the application's
 * managers by walking the order tables of ManagerTable.h. The tables decide who comes when, while
 * the hooks in m_Joins do the work. InitManagers has to run before SubscribeManagerEvents, because
 * a subscription is aimed at a manager's process, which must already exist.
 */
#include "engine/core/Root/TamberPlatform.h"
#include "main/application/Application.h"

namespace Tamber {

tbApplicationRoot::tbApplicationRoot(const tbCoreManagerTable& coreManagers) {
    // The root has to exist first, since it takes ownership of what core.create() returns.
    m_OwnedRoot.Create<Tamber, TamberPlatform>();
    for (std::size_t slot = 0; slot < coreManagers.size(); ++slot) {
        const tbCoreManagerJoin& core = coreManagers[slot];
        if (!core.create) {
            continue;
        }
        m_OwnedRoot.Adopt(core.create());
        Tamber::GetInstance()->SetCoreManager(static_cast<tbCoreManager>(slot), core.hooks);
    }
}

int tbApplication::InitManagers() {
    for (tbManagerSlot slot : kInitializeOrder) {
        const std::size_t index = static_cast<std::size_t>(slot);
        const tbManagerHooks& hooks = m_Joins.managers[index];
        // A repeated call keeps a manager that already exists, yet runs its initialize again.
        if (hooks.create && m_OwnedManagers[index] == nullptr) {
            m_OwnedManagers[index] = hooks.create();
        }
        if (hooks.initialize) {
            hooks.initialize();
        }
    }
    return 1;
}

int tbApplication::ShutdownManagers() {
    for (tbManagerSlot slot : kShutdownOrder) {
        const std::size_t index = static_cast<std::size_t>(slot);
        const tbManagerHooks& hooks = m_Joins.managers[index];
        // A manager the application creates is shut down only while it exists.
        if (!hooks.shutdown || (hooks.create && m_OwnedManagers[index] == nullptr)) {
            continue;
        }
        hooks.shutdown();
        // Released only after the hook has run, which still reaches the manager through
        // GetInstance.
        m_OwnedManagers[index].reset();
    }
    return 1;
}

int tbApplication::SubscribeManagerEvents() {
    tbEventManager* bus = Tamber::GetInstance()->GetEventManager();
    for (const tbManagerSubscription& row : kManagerSubscriptions) {
        const tbManagerHooks& hooks = m_Joins.managers[static_cast<std::size_t>(row.subscriber)];
        const std::function<int()>& operation = row.operation == tbManagerOperation::Update   ? hooks.update
                                                : row.operation == tbManagerOperation::Render ? hooks.render
                                                                                              : hooks.reset;
        if (!operation || !hooks.process) {
            continue;
        }
        tbProcess* target = hooks.process();
        if (target == nullptr) {
            continue;
        }
        // The delegate is given a raw pointer, so each call has its own allocation and its address
        // stays put while m_Calls grows.
        m_Calls.push_back(std::make_unique<tbManagerCall>(operation));
        bus->Subscribe(row.mask, MakeDelegate(m_Calls.back().get(), &tbManagerCall::Call), target);
    }
    if (m_Joins.subscribeBetweenManagers) {
        m_Joins.subscribeBetweenManagers();
    }
    return 1;
}

}  // namespace Tamber
