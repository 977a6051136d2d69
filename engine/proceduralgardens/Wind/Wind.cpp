/*
 * Builds a set of wind instances over shared velocity and direction descriptions and steps them
 * together. The constructor checks the Desc, counts the wind and creates the instances; from then
 * on m_Steps calls Update and Render whenever a registered host has armed them. The descriptions
 * are borrowed, so they must outlive the wind, while the instances belong to it. The manager's
 * statistics are raised and lowered in step with both.
 */
#include "engine/proceduralgardens/Wind/Wind.h"

#include "engine/core/Node/RequireDesc.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/proceduralgardens/Wind/WindDescriptions.h"
#include "engine/proceduralgardens/Wind/WindDescs.h"

namespace Tamber::ProceduralGardens {
namespace {

const tbDescWind& RequireWindDesc(const tbIParameters* desc) {
    return RequireDesc<tbDescWind>(desc, L"Wind constructor error");
}

tbProceduralGardensStatistics& Counters() {
    return tbProceduralGardensManager::GetInstance()->GetStatistics();
}

}  // namespace

tbWind::tbWind(const tbIParameters* desc)
    : tbProcess(&RequireWindDesc(desc)),
      m_Velocity(dynamic_cast<const tbWindVelocityDesc*>(RequireWindDesc(desc).velocity)),
      m_Direction(dynamic_cast<const tbWindDirectionDesc*>(RequireWindDesc(desc).direction)),
      m_Flag1(RequireWindDesc(desc).firstFlag),
      m_StaggerVelocity(RequireWindDesc(desc).staggerVelocity),
      m_Flag3(RequireWindDesc(desc).thirdFlag),
      m_InstanceCount(RequireWindDesc(desc).instanceCount),
      m_Steps(this, MakeDelegate(this, &tbWind::Update), MakeDelegate(this, &tbWind::Render)) {
    // The casts give null for an absent description as well as one of another type. The check must
    // precede BuildInstances, which dereferences both.
    if (m_Velocity == nullptr || m_Direction == nullptr) {
        ShowFatalError(L"Wind constructor error");
    }
    ++Counters().windsTotal;
    BuildInstances();
}

tbWind::~tbWind() {
    // Fired first, so that shutdown handlers still find the instances in place.
    Fire(Events::kShutdown);
    DeleteInstances();
    if (tbProceduralGardensManager* manager = tbProceduralGardensManager::PeekInstance()) {
        --manager->GetStatistics().windsTotal;
        manager->ForgetWind(this);
    }
}

const tbWindInstance* tbWind::GetInstance(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Instances.size()) {
        return nullptr;
    }
    return m_Instances[static_cast<std::size_t>(index)].get();
}

int tbWind::SetFlag1(bool value) {
    m_Flag1 = value ? 1 : 0;
    return 1;
}

int tbWind::SetStaggerVelocity(bool value) {
    // Consulted only while instances are being built, so changing it leaves the existing ones as
    // they are.
    m_StaggerVelocity = value ? 1 : 0;
    return 1;
}

int tbWind::SetFlag3(bool value) {
    m_Flag3 = value ? 1 : 0;
    return 1;
}

int tbWind::SetInstanceCount(int count) {
    m_InstanceCount = count;
    return 1;
}

// Spreads the instances over the keys by giving each a starting index that wraps round. With 3
// velocity keys, 2 direction keys, 5 instances and staggering on, velocity starts at 0, 1, 2, 0, 1
// and direction at 0, 1, 0, 1, 0. With staggering off, every velocity index is 0. A count of zero
// or less builds none, and a description without keys yields index 0.
void tbWind::BuildInstances() {
    DeleteInstances();
    const std::wstring name = GetName() + L" Instance";
    const int velocityKeys = m_Velocity->GetKeyCount();
    const int directionKeys = m_Direction->GetKeyCount();
    int velocity = 0;
    int direction = 0;
    for (int k = 0; k < m_InstanceCount; ++k) {
        ++Counters().windInstancesTotal;
        m_Instances.push_back(
            std::make_unique<tbWindInstance>(name, m_Velocity, m_Direction, velocity, direction));
        if (m_StaggerVelocity == 1 && ++velocity >= velocityKeys) {
            velocity = 0;
        }
        if (++direction >= directionKeys) {
            direction = 0;
        }
    }
}

void tbWind::DeleteInstances() {
    tbProceduralGardensManager* manager = tbProceduralGardensManager::PeekInstance();
    for (std::unique_ptr<tbWindInstance>& instance : m_Instances) {
        instance.reset();
        // Instances can be deleted after the manager has gone; the count is then skipped.
        if (manager != nullptr) {
            --manager->GetStatistics().windInstancesTotal;
        }
    }
    m_Instances.clear();
}

int tbWind::Update(std::uintptr_t) {
    // Handlers run before the instances step, so what they change on an instance counts in the
    // same update.
    Fire(Events::kApplyQueuedAndUpdate);
    for (const std::unique_ptr<tbWindInstance>& instance : m_Instances) {
        instance->Update();
    }
    return 1;
}

int tbWind::Render(std::uintptr_t) {
    return Fire(Events::kRender);
}

}  // namespace Tamber::ProceduralGardens
