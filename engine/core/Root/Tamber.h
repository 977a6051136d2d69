/*
 * Joins a process, an event manager and a singleton in one root object, which is thereby its own
 * event bus. Each frame Update settles the pause and the two queues before it fires its update
 * events, Render fires the drawing events, and LimitFrameRate waits out the frame. Processes live
 * in four lists, and deferred creations and deletions wait in queues for the next Update. Core
 * managers are reached through hooks, which must be installed before Init if Init is to initialise
 * and subscribe them. Reset clears the scene and starts again with the same creators.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Process/Process.h"
#include "engine/core/Process/ProcessList.h"
#include "engine/core/Root/CoreManagers.h"
#include "engine/core/Root/EntityFactory.h"
#include "engine/core/Root/ITamber.h"
#include "engine/core/Singleton/Singleton.h"

namespace Tamber {

class TamberPlatform;
class tbIStopWatch;

// A deferred deletion: the process and the list it lives in.
struct tbDeleteQue {
    virtual ~tbDeleteQue() = default;
    tbIProcess* process = nullptr;
    tbProcessList* list = nullptr;
};

// The engine's one root object: the process factory, owner of the scene's
// process lists, and, through its event manager, the global event bus.
class Tamber : public ITamber, public tbProcess, public tbEventManager, public tbSingleton<Tamber> {
public:
    static constexpr std::wstring_view kManagerName = L"Tamber";

    ~Tamber() override;

    // A pause change is announced before it is applied, so a handler of that event still sees the
    // old IsPaused. Deletions are then applied before creations, and the update events come last.
    int Update() override;
    int Render() override;
    int Shutdown() override;
    int Reset() override;

    int GetChangeRequest() const override { return m_ChangeRequest; }
    void SetChangeRequest(int code) override { m_ChangeRequest = code; }
    bool IsPaused() const override { return m_PauseApplied; }
    // Only a request: IsPaused follows at the next Update, and a request made and taken back
    // between two updates fires no event.
    void SetPaused(bool paused) override { m_PauseRequested = paused; }
    bool IsPauseRequested() const override { return m_PauseRequested; }
    int GetScreenWidth() const override { return m_ScreenWidth; }
    void SetScreenWidth(int width) override { m_ScreenWidth = width; }
    int GetScreenHeight() const override { return m_ScreenHeight; }
    void SetScreenHeight(int height) override { m_ScreenHeight = height; }

    int RegisterCreator(std::wstring_view type, std::unique_ptr<tbICreator<tbIProcess>> creator) override;
    tbIProcess* FindProcess(std::wstring_view name, const tbProcessList* list = nullptr) const override;
    tbIProcess* CreateProcess(std::wstring_view type, const tbIParameters& desc, int deferred,
                              tbIEventManager* eventManager = nullptr,
                              tbProcessList* list = nullptr) override;
    int DeleteProcess(tbIProcess* process, int deferred, tbProcessList* list = nullptr) override;
    int TakeNextProcess(std::wstring& name, tbProcessArguments& arguments) override;
    int SetNextProcess(std::wstring_view name, const tbProcessArguments& arguments) override;
    const std::wstring& GetContext() const override { return m_ContextName; }
    void SetContext(std::wstring_view context) override { m_ContextName = context; }
    // `context` is a copy, so a caller may pass GetContext() although the context name is
    // overwritten during the call.
    int UnloadContext(std::wstring context) override;
    tbEventManager* GetEventManager() override { return this; }
    int RegisterEventsDeferred(tbIProcess* process) override;
    int ReleaseEventsDeferred(tbIProcess* process) override;
    int ReleaseEventsByNameDeferred(std::wstring_view name) override;
    float GetFrameDelta() override;
    // Reads through a pointer that starts at m_HeldTime, so it works before the first stopwatch
    // exists.
    float GetTime() const override { return *m_ElapsedReference; }
    int GetTimeMilliseconds() override;
    tbIWorld* FindWorld(std::wstring_view name) override;
    tbIWorld* CreateWorld(std::wstring_view name) override;
    tbINode* CreateNode(std::wstring_view name) override;
    tbICollection* FindCollection(std::wstring_view name) override;
    tbICollection* CreateCollection(std::wstring_view name, const platform::math::Vec3& position,
                                    const platform::math::Vec3& scale,
                                    const platform::math::Vec3& yawPitchRoll, int deferred,
                                    tbIEventManager* eventManager) override;
    int ReleaseCollection(tbICollection* collection, int deferred) override;
    tbICollectionArray* FindCollectionArray(std::wstring_view name) override;
    tbICollectionArray* CreateCollectionArray(std::wstring_view name, const platform::math::Vec3& position,
                                              const platform::math::Vec3& scale,
                                              const platform::math::Vec3& yawPitchRoll, int deferred,
                                              tbIEventManager* eventManager) override;
    int ReleaseCollectionArray(tbICollectionArray* array, int deferred) override;
    tbIAnimation* GetAnimation(int index) override;
    tbIAnimation* FindAnimation(std::wstring_view name) override;
    tbIAnimation* CreateAnimationFromKeys(std::wstring_view name, const std::vector<tbAnimationKey>& keys,
                                          int deferred, tbIEventManager* eventManager) override;
    tbIAnimation* CreateAnimationFromFile(std::wstring_view name, std::wstring_view keyFileName, int deferred,
                                          tbIEventManager* eventManager) override;
    int ReleaseAnimation(tbIAnimation* animation, int deferred) override;

    // The four lists are members of the root: callers may hold the pointers while the root lives
    // but never own them.
    tbProcessList* GetMainList() override { return &m_MainList; }
    tbProcessList* GetAnimationList() override { return &m_AnimationList; }
    tbProcessList* GetCollectionList() override { return &m_CollectionList; }
    tbProcessList* GetCollectionArrayList() override { return &m_CollectionArrayList; }

    float GetFrameScale() const override { return m_FrameScale; }
    // Measures from the end of the last limited frame, and alternates between sleeping and reading
    // the stopwatch until a full period has passed. At 30 frames per second the period is about
    // 0.0333 s: with 0.020 s elapsed the scale is 0.6 and the sleep about 0.0123 s, which leaves
    // 0.001 s to wait out on the clock. The argument is not read.
    int LimitFrameRate(int ignored) override;
    int GetFrameRate() const override { return m_FrameRate; }
    // Zero or less switches the limiter off: LimitFrameRate then returns without waiting.
    void SetFrameRate(int framesPerSecond) override { m_FrameRate = framesPerSecond; }
    const platform::math::Matrix& GetBezierBasis() const override { return m_BezierBasis; }

    const tbPickRay& GetPickRay() const override { return m_PickRay; }
    void SetPickRay(const platform::math::Vec3& start, const platform::math::Vec3& end) override;
    tbPickResult& GetPickResult() override { return m_PickResult; }
    void SetPickResult(const tbPickResult& result) override { m_PickResult = result; }
    int GetPickFilter() const override { return m_PickFilter; }
    void SetPickFilter(int filter) override { m_PickFilter = filter; }

    int GetAvailableMemory1() const override { return 0; }
    int GetAvailableMemory2() const override { return 0; }
    // As old as the last UpdateWaterMarks call; 0 before the first.
    int GetWaterMarkMemory1() const override { return m_WaterMarks[0]; }
    int GetWaterMarkMemory2() const override { return m_WaterMarks[1]; }
    int UpdateWaterMarks() override;

    float GetGravity() const override { return m_Gravity; }
    void SetGravity(float gravity) override { m_Gravity = gravity; }
    int GetShadowFlag() const override { return m_PassFlags[0]; }
    void SetShadowFlag(int flag) override { m_PassFlags[0] = flag; }
    int GetWaterPassFlagA() const override { return m_PassFlags[1]; }
    void SetWaterPassFlagA(int flag) override { m_PassFlags[1] = flag; }
    int GetWaterPassFlagB() const override { return m_PassFlags[2]; }
    void SetWaterPassFlagB(int flag) override { m_PassFlags[2] = flag; }
    int GetImposterPass() const override { return m_PassFlags[3]; }
    void SetImposterPass(int flag) override { m_PassFlags[3] = flag; }
    int GetExtraPassFlag() const override { return m_PassFlags[4]; }
    void SetExtraPassFlag(int flag) override { m_PassFlags[4] = flag; }
    int GetAuxFlag() const override { return m_AuxFlag; }
    void SetAuxFlag(int flag) override { m_AuxFlag = flag; }
    void GetClearColor(float& red, float& green, float& blue, float& alpha) const override;
    void SetClearColor(float red, float green, float blue, float alpha) override;

    int GetAnimationCount() const override { return static_cast<int>(m_AnimationList.Size()); }
    int GetAuxValue() const override { return m_AuxValue; }

    bool IsStereoAvailable() const override { return m_StereoAvailable; }
    // Set by DetectStereoDriver and needed by InitStereo; SetStereoEye looks at the enabled flag
    // instead.
    void SetStereoAvailable(bool available) override { m_StereoAvailable = available; }
    void SetStereoEnabled(bool enabled) override { m_StereoEnabled = enabled; }
    bool IsStereoEnabled() const override { return m_StereoEnabled; }
    // 0 gives each eye half of the screen's width, 1 lets the driver switch eyes; with other
    // values SetStereoEye only records the eye.
    void SetStereoMode(int mode) override { m_StereoMode = mode; }
    int GetStereoMode() const override { return m_StereoMode; }
    void SetStereoParamA(float value) override { m_StereoParamA = value; }
    float GetStereoParamA() const override { return m_StereoParamA; }
    void SetStereoParamB(float value) override { m_StereoParamB = value; }
    float GetStereoParamB() const override { return m_StereoParamB; }

    // Adds the root's statistics page, registers the core creators,
    // initialises the core managers and starts the System StopWatch. Run once
    // by TamberInitDirectX.
    int Init();
    // Restores the frame state, subscribes the core managers on the global
    // bus and creates the "System StopWatch" (also the last step of Reset).
    void StartSystemStopWatch();
    // Deletes (or, `deferred`, queues the deletion of) every process of the
    // four lists stamped with `context`; an empty context matches every
    // process and also empties both queues. An empty context with `deferred`
    // is refused (it would queue records only to drop them): nothing happens.
    void DeleteProcessesOfContext(std::wstring_view context, int deferred);

    // Installs the hooks through which the root drives one core manager.
    void SetCoreManager(tbCoreManager slot, tbCoreManagerHooks hooks);
    // The creator registry (survives Reset; Shutdown empties it).
    const EntityFactory& GetEntityFactory() const { return m_EntityFactory; }
    // The System StopWatch, or null between its deletion and the next start.
    tbIStopWatch* GetSystemStopWatch() const { return m_SystemStopWatch; }
    std::size_t GetDeleteQueueSize() const { return m_DeleteQueue.size(); }
    std::size_t GetCreateQueueSize() const { return m_CreateQueue.size(); }

protected:
    // Protected, so that a root can only be built as part of a derived class such as
    // TamberPlatform.
    Tamber();

private:
    // A creation waiting for the next Update. Type and description are owned here, since the
    // caller's string view and reference may be gone by then; the list and the event manager are
    // plain pointers.
    struct CreateQueueRecord {
        std::wstring type;
        std::unique_ptr<tbIParameters> desc;
        tbProcessList* list = nullptr;
        tbIEventManager* eventManager = nullptr;
        std::weak_ptr<const void> eventManagerLife;
        // Tells a manager that was never tracked from one that has gone: in both cases the weak
        // pointer reports expired.
        bool eventManagerTracked = false;
    };

    // Null stands for the main list, so callers that name no list work on that one.
    tbProcessList& ListOrMain(tbProcessList* list) { return list != nullptr ? *list : m_MainList; }
    void DestroyProcess(std::unique_ptr<tbIProcess> process);
    void ApplyDeleteQueue();
    void ApplyCreateQueue();
    void CallCoreManagers(const tbCoreManager* begin, const tbCoreManager* end,
                          std::function<int()> tbCoreManagerHooks::*hook);
    // Init runs this before the managers initialise; Reset does not repeat it, because the
    // registry survives.
    void RegisterCoreCreators();

    int m_ScreenWidth = 0;
    int m_ScreenHeight = 0;
    EntityFactory m_EntityFactory;
    tbProcessList m_MainList;
    std::vector<std::unique_ptr<tbDeleteQue>> m_DeleteQueue;
    std::vector<std::unique_ptr<tbDeleteQue>> m_DeleteQueueWork;
    std::vector<CreateQueueRecord> m_CreateQueue;
    std::vector<CreateQueueRecord> m_CreateQueueWork;
    // The same object as m_SystemStopWatchProcess, seen through its stopwatch interface. It can be
    // null, so test it before use.
    tbIStopWatch* m_SystemStopWatch = nullptr;
    tbIProcess* m_SystemStopWatchProcess = nullptr;
    // Points into the System StopWatch while it lives, else at m_HeldTime.
    const float* m_ElapsedReference = &m_HeldTime;
    float m_HeldTime = 0.0f;
    // The stopwatch's elapsed time when the last limited frame ended, or when the stopwatch was
    // started; the next frame is measured from here.
    float m_LastFrameTime = 0.0f;
    float m_FrameScale = 1.0f;
    platform::math::Matrix m_BezierBasis;
    int m_AuxFlag = 0;
    tbPickRay m_PickRay;
    // A restart clears only `hit`, so read the other fields only when it is not 0.
    tbPickResult m_PickResult;
    int m_PickFilter = kPickAnyKind;
    // StartSystemStopWatch repeats this value; change both together.
    float m_Gravity = 0.035748888f;
    // Slots 0 to 4 are the shadow, the two water, the imposter and the extra flag, in that order.
    // StartSystemStopWatch clears slots 0 to 3 and leaves slot 4 as it is.
    std::array<int, 5> m_PassFlags = {};
    std::array<float, 4> m_ClearColor = {};
    tbProcessList m_AnimationList;
    int m_ChangeRequest = 0;
    std::array<int, 2> m_WaterMarks = {};
    std::wstring m_NextProcessName;
    tbProcessArguments m_NextProcessArguments;
    // During UnloadContext this holds the context being unloaded, and it gets its former value
    // back at the end.
    std::wstring m_ContextName;
    bool m_PauseRequested = false;
    bool m_PauseApplied = false;
    int m_AuxValue = 0;
    tbProcessList m_CollectionList;
    tbProcessList m_CollectionArrayList;
    // Frames per second, so 30 gives a period of about 33.3 ms. StartSystemStopWatch does not
    // assign it, unlike the frame scale.
    int m_FrameRate = 30;
    bool m_StereoEnabled = false;
    bool m_StereoAvailable = false;
    int m_StereoMode = 0;
    float m_StereoParamA = 10.0f;
    float m_StereoParamB = 0.2f;
    // Indexed by the tbCoreManager value. Slots start with empty hooks, and an empty hook is
    // skipped.
    std::array<tbCoreManagerHooks, kCoreManagerCount> m_CoreManagers;
};

}  // namespace Tamber
