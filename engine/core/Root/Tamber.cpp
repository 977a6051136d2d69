/*
 * Builds and tears down the root and carries its smaller services: the next-process hand-over,
 * deferred event registration, time queries, worlds, the pick ray and the clear colour. Time
 * queries go to the System StopWatch and have a fallback for when it is null. World calls go
 * through the general process functions and cast the result, so null means either no process or
 * one of another type.
 */
#include "engine/core/Root/Tamber.h"

#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/Process/World.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/core/Statistics/TamberStatistics.h"
#include "engine/core/StopWatch/IStopWatch.h"
#include "platform/os/Clock.h"

namespace Tamber {

Tamber::Tamber() : tbProcess(RootProcessTag{}) {
    m_BezierBasis.m[0][0] = -1.0f;
    m_BezierBasis.m[0][1] = 3.0f;
    m_BezierBasis.m[0][2] = -3.0f;
    m_BezierBasis.m[0][3] = 1.0f;
    m_BezierBasis.m[1][0] = 3.0f;
    m_BezierBasis.m[1][1] = -6.0f;
    m_BezierBasis.m[1][2] = 3.0f;
    m_BezierBasis.m[1][3] = 0.0f;
    m_BezierBasis.m[2][0] = -3.0f;
    m_BezierBasis.m[2][1] = 3.0f;
    m_BezierBasis.m[2][2] = 0.0f;
    m_BezierBasis.m[2][3] = 0.0f;
    m_BezierBasis.m[3][0] = 1.0f;
    m_BezierBasis.m[3][1] = 0.0f;
    m_BezierBasis.m[3][2] = 0.0f;
    m_BezierBasis.m[3][3] = 0.0f;
}

Tamber::~Tamber() {
    // While the members still exist: a process's destructor may call back
    // into the root's lists and queues.
    DeleteProcessesOfContext(L"", 0);
    m_EntityFactory.Clear();
    tbEventManager::Clear();
}

// Only the name is used up: a second call gives an empty name with the same arguments, so the
// empty name is what tells that nothing is waiting.
int Tamber::TakeNextProcess(std::wstring& name, tbProcessArguments& arguments) {
    name = m_NextProcessName;
    arguments = m_NextProcessArguments;
    m_NextProcessName.clear();
    return 1;
}

int Tamber::SetNextProcess(std::wstring_view name, const tbProcessArguments& arguments) {
    m_NextProcessName = name;
    m_NextProcessArguments = arguments;
    return 1;
}

int Tamber::RegisterEventsDeferred(tbIProcess* process) {
    return QueueRegisterEvents(process);
}

int Tamber::ReleaseEventsDeferred(tbIProcess* process) {
    return QueueUnsubscribe(process);
}

int Tamber::ReleaseEventsByNameDeferred(std::wstring_view name) {
    return QueueUnsubscribeByName(name);
}

float Tamber::GetFrameDelta() {
    return m_SystemStopWatch != nullptr ? m_SystemStopWatch->GetDelta() : 0.0f;
}

int Tamber::GetTimeMilliseconds() {
    if (m_SystemStopWatch != nullptr) {
        return m_SystemStopWatch->GetTimeMilliseconds();
    }
    return static_cast<int>(platform::os::MillisecondsNow());
}

tbIWorld* Tamber::FindWorld(std::wstring_view name) {
    return dynamic_cast<tbIWorld*>(FindProcess(name));
}

tbIWorld* Tamber::CreateWorld(std::wstring_view name) {
    return dynamic_cast<tbIWorld*>(CreateProcess(L"tbWorld", tbDescWorld(std::wstring(name)), 0));
}

void Tamber::SetPickRay(const platform::math::Vec3& start, const platform::math::Vec3& end) {
    m_PickRay.start = start;
    m_PickRay.end = end;
}

// Overwrites both marks with the pools' current allocation, so a mark can fall as well as rise.
int Tamber::UpdateWaterMarks() {
    m_WaterMarks[0] = MemoryPool(0).allocated;
    m_WaterMarks[1] = MemoryPool(1).allocated;
    return 1;
}

void Tamber::GetClearColor(float& red, float& green, float& blue, float& alpha) const {
    red = m_ClearColor[0];
    green = m_ClearColor[1];
    blue = m_ClearColor[2];
    alpha = m_ClearColor[3];
}

void Tamber::SetClearColor(float red, float green, float blue, float alpha) {
    m_ClearColor = {red, green, blue, alpha};
}

}  // namespace Tamber
