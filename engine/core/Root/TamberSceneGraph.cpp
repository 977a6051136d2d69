/*
 * Gives typed access to nodes, collections, collection arrays and animations on top of the untyped
 * process functions. Each call passes the list that belongs to its kind, so equal names in
 * different lists do not clash, and an object must be released through the function of its own
 * kind. Results are cast from tbIProcess to the wanted interface, which yields null both when
 * there is no process and when it has another type. A deferred creation also returns null; the
 * object can be found by name once the create queue has been applied.
 */
#include <string>

#include "engine/core/Animation/AnimationKey.h"
#include "engine/core/Animation/IAnimation.h"
#include "engine/core/Collection/ICollection.h"
#include "engine/core/Collection/ICollectionArray.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Parameters/CoreDescs.h"
#include "engine/core/Process/IProcess.h"
#include "engine/core/Root/Tamber.h"

// The root's typed front doors to the scene graph: each builds its Desc and
// goes through the process factory with the list its kind lives in.
namespace Tamber {

tbINode* Tamber::CreateNode(std::wstring_view name) {
    // Nodes are created at once, with no deferred form here. If the name already belongs to a
    // process that is not a node, the cast turns it into null.
    return dynamic_cast<tbINode*>(CreateProcess(L"tbNode", tbDescNode(std::wstring(name)), 0));
}

tbICollection* Tamber::FindCollection(std::wstring_view name) {
    return dynamic_cast<tbICollection*>(FindProcess(name, &m_CollectionList));
}

tbICollection* Tamber::CreateCollection(std::wstring_view name, const platform::math::Vec3& position,
                                        const platform::math::Vec3& scale,
                                        const platform::math::Vec3& yawPitchRoll, int deferred,
                                        tbIEventManager* eventManager) {
    const tbDescCollection desc(std::wstring(name), position, scale, yawPitchRoll);
    return dynamic_cast<tbICollection*>(
        CreateProcess(L"tbCollection", desc, deferred, eventManager, &m_CollectionList));
}

int Tamber::ReleaseCollection(tbICollection* collection, int deferred) {
    // A null collection stays null through the cast, and DeleteProcess then returns 1 without
    // doing anything. A collection that is not in this list is fatal when the deletion is carried
    // out.
    return DeleteProcess(dynamic_cast<tbIProcess*>(collection), deferred, &m_CollectionList);
}

tbICollectionArray* Tamber::FindCollectionArray(std::wstring_view name) {
    return dynamic_cast<tbICollectionArray*>(FindProcess(name, &m_CollectionArrayList));
}

tbICollectionArray* Tamber::CreateCollectionArray(std::wstring_view name,
                                                  const platform::math::Vec3& position,
                                                  const platform::math::Vec3& scale,
                                                  const platform::math::Vec3& yawPitchRoll, int deferred,
                                                  tbIEventManager* eventManager) {
    const tbDescCollectionArray desc(std::wstring(name), position, scale, yawPitchRoll);
    return dynamic_cast<tbICollectionArray*>(
        CreateProcess(L"tbCollectionArray", desc, deferred, eventManager, &m_CollectionArrayList));
}

int Tamber::ReleaseCollectionArray(tbICollectionArray* array, int deferred) {
    return DeleteProcess(dynamic_cast<tbIProcess*>(array), deferred, &m_CollectionArrayList);
}

tbIAnimation* Tamber::GetAnimation(int index) {
    // The sign is tested before the cast, because -1 as std::size_t would be a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= m_AnimationList.Size()) {
        return nullptr;
    }
    return dynamic_cast<tbIAnimation*>(m_AnimationList.At(static_cast<std::size_t>(index)));
}

tbIAnimation* Tamber::FindAnimation(std::wstring_view name) {
    return dynamic_cast<tbIAnimation*>(FindProcess(name, &m_AnimationList));
}

tbIAnimation* Tamber::CreateAnimationFromKeys(std::wstring_view name, const std::vector<tbAnimationKey>& keys,
                                              int deferred, tbIEventManager* eventManager) {
    // The key file name is left empty: the keys come from the caller alone. If an animation of
    // this name exists, it is returned with the keys it already has.
    const tbDescAnimation desc(std::wstring(name), std::wstring(), keys);
    return dynamic_cast<tbIAnimation*>(
        CreateProcess(L"tbAnimation", desc, deferred, eventManager, &m_AnimationList));
}

tbIAnimation* Tamber::CreateAnimationFromFile(std::wstring_view name, std::wstring_view keyFileName,
                                              int deferred, tbIEventManager* eventManager) {
    // The counterpart of CreateAnimationFromKeys: the Desc carries a file name and no keys of its
    // own.
    const tbDescAnimation desc(std::wstring(name), std::wstring(keyFileName), {});
    return dynamic_cast<tbIAnimation*>(
        CreateProcess(L"tbAnimation", desc, deferred, eventManager, &m_AnimationList));
}

int Tamber::ReleaseAnimation(tbIAnimation* animation, int deferred) {
    return DeleteProcess(dynamic_cast<tbIProcess*>(animation), deferred, &m_AnimationList);
}

}  // namespace Tamber
