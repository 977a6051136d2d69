#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Parameters/ProcessArguments.h"
#include "engine/core/Process/Creator.h"
#include "engine/core/Root/PickTypes.h"
#include "platform/math/Types.h"

namespace Tamber {

class tbIAnimation;
class tbICollection;
class tbICollectionArray;
class tbIEventManager;
class tbEventManager;
class tbINode;
struct tbAnimationKey;
class tbIParameters;
class tbIProcess;
class tbIWorld;
class tbProcessList;

// The root's interface: the process factory, the process lists and queues,
// contexts, the frame and the state the renderers share. Operations that
// return an int return 1 unless stated. Main thread only.
class ITamber {
public:
    virtual ~ITamber() = default;

    // One frame's update: pause announcement (16/32), the delete queue, the
    // create queue, then Events::kApplyQueuedAndUpdate and
    // Events::kManagersUpdate on the global bus.
    virtual int Update() = 0;
    // Clears with the clear colour (target and depth when `fullClear`, depth
    // only otherwise) and begins the scene: 1 when it began, 0 otherwise.
    virtual int BeginFrame(int fullClear) = 0;
    // Fires Events::kRender, then Events::kManagersRender, on the global bus.
    virtual int Render() = 0;
    // Ends the scene; presents when `present` is non-zero.
    virtual int EndFrame(int present) = 0;
    // Fires Events::kShutdown, deletes every process, clears the creators and
    // shuts the core managers down; the platform class then deletes the root.
    virtual int Shutdown() = 0;
    // Fires Events::kReset, deletes every process and both queues, resets the
    // core managers, clears the global bus, starts a new "System StopWatch"
    // and sets the change request to 0.
    virtual int Reset() = 0;
    // Asks the main window to close.
    virtual int CloseWindow() = 0;

    virtual int GetChangeRequest() const = 0;
    virtual void SetChangeRequest(int code) = 0;
    // The applied pause state; SetPaused records a request that the next
    // Update applies (and announces with 16 or 32).
    virtual bool IsPaused() const = 0;
    virtual void SetPaused(bool paused) = 0;
    // The pause state the next Update applies: what a request made during
    // this frame asked for.
    virtual bool IsPauseRequested() const = 0;
    virtual int GetScreenWidth() const = 0;
    virtual void SetScreenWidth(int width) = 0;
    virtual int GetScreenHeight() const = 0;
    virtual void SetScreenHeight(int height) = 0;

    // Registers `creator` under `type`; when the type is already registered
    // the first creator stays and this one is dropped. Returns 1.
    virtual int RegisterCreator(std::wstring_view type, std::unique_ptr<tbICreator<tbIProcess>> creator) = 0;
    // The first process of `list` (null: the main list) with that name, or null.
    virtual tbIProcess* FindProcess(std::wstring_view name, const tbProcessList* list = nullptr) const = 0;
    // Immediate (`deferred` != 1): the process of the Desc's name in `list`
    // (null: the main list) when there is one; otherwise a new one made by the
    // creator of `type` (unknown type: fatal "Creator Class Not Found In
    // EntityFactory.Create"), appended to the list and, when `eventManager`
    // is given, registered on it. Null when the creator made nothing.
    // Deferred (1): the root keeps a copy of the Desc and makes the process at
    // its next Update (then queues its registration on `eventManager`);
    // returns null. The caller keeps `desc` in both cases.
    virtual tbIProcess* CreateProcess(std::wstring_view type, const tbIParameters& desc, int deferred,
                                      tbIEventManager* eventManager = nullptr,
                                      tbProcessList* list = nullptr) = 0;
    // Immediate: removes `process` from `list` (null: the main list) and deletes
    // it; fatal when it is not there. Deferred (1): queued for the next
    // Update. A null process does nothing.
    virtual int DeleteProcess(tbIProcess* process, int deferred, tbProcessList* list = nullptr) = 0;
    // Copies out the next process's name and arguments, then empties the
    // stored name (the arguments stay).
    virtual int TakeNextProcess(std::wstring& name, tbProcessArguments& arguments) = 0;
    virtual int SetNextProcess(std::wstring_view name, const tbProcessArguments& arguments) = 0;
    virtual const std::wstring& GetContext() const = 0;
    virtual void SetContext(std::wstring_view context) = 0;
    // Fires Events::kUnloadContext with `context` current, queues the deletion
    // of every process stamped with it, unloads the core managers, and
    // restores the current context.
    virtual int UnloadContext(std::wstring context) = 0;
    // The global bus.
    virtual tbEventManager* GetEventManager() = 0;
    virtual int RegisterEventsDeferred(tbIProcess* process) = 0;
    virtual int ReleaseEventsDeferred(tbIProcess* process) = 0;
    virtual int ReleaseEventsByNameDeferred(std::wstring_view name) = 0;
    // The System StopWatch's frame delta (0 while none exists).
    virtual float GetFrameDelta() = 0;
    // The engine's clock: the System StopWatch's last elapsed time in
    // seconds. Between the deletion of one System StopWatch and the start of
    // the next, the last value read is held.
    virtual float GetTime() const = 0;
    // The system's millisecond clock.
    virtual int GetTimeMilliseconds() = 0;
    // The world of that name in the main list, or null.
    virtual tbIWorld* FindWorld(std::wstring_view name) = 0;
    // A "tbWorld" of that name, made at once in the main list (the existing
    // one when the name is taken).
    virtual tbIWorld* CreateWorld(std::wstring_view name) = 0;

    // A "tbNode" of that name, made at once in the main list.
    virtual tbINode* CreateNode(std::wstring_view name) = 0;

    // Collections and collection arrays live in lists of their own. Create
    // returns the existing one when the name is taken, null when deferred.
    virtual tbICollection* FindCollection(std::wstring_view name) = 0;
    virtual tbICollection* CreateCollection(std::wstring_view name, const platform::math::Vec3& position,
                                            const platform::math::Vec3& scale,
                                            const platform::math::Vec3& yawPitchRoll, int deferred,
                                            tbIEventManager* eventManager) = 0;
    virtual int ReleaseCollection(tbICollection* collection, int deferred) = 0;
    virtual tbICollectionArray* FindCollectionArray(std::wstring_view name) = 0;
    virtual tbICollectionArray* CreateCollectionArray(std::wstring_view name,
                                                      const platform::math::Vec3& position,
                                                      const platform::math::Vec3& scale,
                                                      const platform::math::Vec3& yawPitchRoll, int deferred,
                                                      tbIEventManager* eventManager) = 0;
    virtual int ReleaseCollectionArray(tbICollectionArray* array, int deferred) = 0;

    // Keyframe animations, in the animation list. GetAnimation returns null
    // for an index outside the list.
    virtual tbIAnimation* GetAnimation(int index) = 0;
    virtual tbIAnimation* FindAnimation(std::wstring_view name) = 0;
    virtual tbIAnimation* CreateAnimationFromKeys(std::wstring_view name,
                                                  const std::vector<tbAnimationKey>& keys, int deferred,
                                                  tbIEventManager* eventManager) = 0;
    virtual tbIAnimation* CreateAnimationFromFile(std::wstring_view name, std::wstring_view keyFileName,
                                                  int deferred, tbIEventManager* eventManager) = 0;
    virtual int ReleaseAnimation(tbIAnimation* animation, int deferred) = 0;

    // The root's process lists, for the list arguments above.
    virtual tbProcessList* GetMainList() = 0;
    virtual tbProcessList* GetAnimationList() = 0;
    virtual tbProcessList* GetCollectionList() = 0;
    virtual tbProcessList* GetCollectionArrayList() = 0;

    // 1.0 after every limited frame: movement is measured per frame.
    virtual float GetFrameScale() const = 0;
    // Waits until 1 / frame rate seconds have passed since the last limited
    // frame (at once when they have), asleep until about a millisecond
    // before, then measures the next frame from now. The argument is
    // ignored.
    virtual int LimitFrameRate(int ignored) = 0;
    virtual int GetFrameRate() const = 0;
    virtual void SetFrameRate(int framesPerSecond) = 0;
    // The cubic Bezier basis, rows (-1, 3, -3, 1), (3, -6, 3, 0), (-3, 3, 0, 0), (1, 0, 0, 0).
    virtual const platform::math::Matrix& GetBezierBasis() const = 0;

    virtual const tbPickRay& GetPickRay() const = 0;
    virtual void SetPickRay(const platform::math::Vec3& start, const platform::math::Vec3& end) = 0;
    // Writable in place by the entity that answers a pick.
    virtual tbPickResult& GetPickResult() = 0;
    // Copies the whole record in.
    virtual void SetPickResult(const tbPickResult& result) = 0;
    virtual int GetPickFilter() const = 0;
    virtual void SetPickFilter(int filter) = 0;

    // Always 0: the engine keeps no memory pools.
    virtual int GetAvailableMemory1() const = 0;
    virtual int GetAvailableMemory2() const = 0;
    virtual int GetWaterMarkMemory1() const = 0;
    virtual int GetWaterMarkMemory2() const = 0;
    // Copies the pools' allocated counters into the water marks.
    virtual int UpdateWaterMarks() = 0;

    // World units per frame squared (0.035748888 by default).
    virtual float GetGravity() const = 0;
    virtual void SetGravity(float gravity) = 0;
    virtual int GetShadowFlag() const = 0;
    virtual void SetShadowFlag(int flag) = 0;
    // 1 while the water's reflection pass draws (a mirrored view: meshes cull
    // the other way round and keep their draw queues for the main pass).
    virtual int GetWaterPassFlagA() const = 0;
    virtual void SetWaterPassFlagA(int flag) = 0;
    // 1 while the water's refraction pass draws (meshes keep their queues).
    virtual int GetWaterPassFlagB() const = 0;
    virtual void SetWaterPassFlagB(int flag) = 0;
    virtual int GetImposterPass() const = 0;
    virtual void SetImposterPass(int flag) = 0;
    virtual int GetExtraPassFlag() const = 0;
    virtual void SetExtraPassFlag(int flag) = 0;
    virtual int GetAuxFlag() const = 0;
    virtual void SetAuxFlag(int flag) = 0;
    // Red, green, blue, alpha from 0 to 1.
    virtual void GetClearColor(float& red, float& green, float& blue, float& alpha) const = 0;
    virtual void SetClearColor(float red, float green, float blue, float alpha) = 0;

    virtual int GetAnimationCount() const = 0;
    // Always 0.
    virtual int GetAuxValue() const = 0;

    virtual bool IsStereoAvailable() const = 0;
    virtual void SetStereoAvailable(bool available) = 0;
    virtual void SetStereoEnabled(bool enabled) = 0;
    virtual bool IsStereoEnabled() const = 0;
    // Asks the stereo driver for its handle, eye separation and notifications
    // when stereo is available.
    virtual int InitStereo() = 0;
    // Records the eye (1 right, drawn first; 2 left) and, with stereo on,
    // selects it: a half viewport in side-by-side mode, the driver's eye in
    // driver mode.
    virtual int SetStereoEye(int eye) = 0;
    virtual int GetStereoEye() const = 0;
    // 0 side by side, 1 driver stereo.
    virtual void SetStereoMode(int mode) = 0;
    virtual int GetStereoMode() const = 0;
    virtual void SetStereoParamA(float value) = 0;
    virtual float GetStereoParamA() const = 0;
    virtual void SetStereoParamB(float value) = 0;
    virtual float GetStereoParamB() const = 0;
};

}  // namespace Tamber
