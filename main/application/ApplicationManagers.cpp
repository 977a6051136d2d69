#include "engine/core/Root/Tamber.h"
#include "main/application/Application.h"

namespace Tamber {

void tbApplication::CallInOrder(const tbManagerSlot* begin, const tbManagerSlot* end,
                                std::function<int()> tbManagerHooks::*operation) {
    for (const tbManagerSlot* slot = begin; slot != end; ++slot) {
        const std::function<int()>& call = m_Joins.managers[static_cast<std::size_t>(*slot)].*operation;
        if (call) {
            call();
        }
    }
}

int tbApplication::InitManagers() {
    CallInOrder(std::begin(kInitializeOrder), std::end(kInitializeOrder), &tbManagerHooks::initialize);
    return 1;
}

int tbApplication::ShutdownManagers() {
    CallInOrder(std::begin(kShutdownOrder), std::end(kShutdownOrder), &tbManagerHooks::shutdown);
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
        m_Calls.push_back(std::make_unique<tbManagerCall>(operation));
        bus->Subscribe(row.mask, MakeDelegate(m_Calls.back().get(), &tbManagerCall::Call), target);
    }
    if (m_Joins.subscribeBetweenManagers) {
        m_Joins.subscribeBetweenManagers();
    }
    return 1;
}

}  // namespace Tamber
