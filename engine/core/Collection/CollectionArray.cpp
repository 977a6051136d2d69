/*
 * Passes update and render events on to one selected child out of a list, and hands a selected
 * collection the array's own pose first. The events arrive through the subscriptions made in
 * RegisterEvents. Both handlers look the child up through GetCurrentChild each time, so a changed
 * index takes effect at the next event.
 */
#include "engine/core/Collection/CollectionArray.h"

#include "engine/core/Collection/CollectionPose.h"
#include "engine/core/Collection/ICollection.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Parameters/CoreDescs.h"

namespace Tamber {

tbCollectionArray::tbCollectionArray(const tbIParameters* desc)
    : tbNodeBase(RequireDesc<tbDescCollection>(desc, L"CollectionArray constructor error").GetName()) {
    // The cast relies on the base initialiser, where RequireDesc has already refused a null or
    // foreign Desc.
    PoseFromDesc(*this, static_cast<const tbDescCollection&>(*desc));
}

tbCollectionArray::~tbCollectionArray() {
    Fire(Events::kShutdown);
}

int tbCollectionArray::AddChild(tbINode* node) {
    m_Children.push_back(std::make_unique<tbCollectionArrayNode>(node));
    return 1;
}

tbINode* tbCollectionArray::GetChild(int index) const {
    // The signed test must come before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= GetChildCount()) {
        return nullptr;
    }
    return m_Children[static_cast<std::size_t>(index)]->node;
}

int tbCollectionArray::GetChildCount() const {
    return static_cast<int>(m_Children.size());
}

tbINode* tbCollectionArray::GetCurrentChild() const {
    return GetChild(m_CurrentIndex);
}

int tbCollectionArray::SetCurrentIndex(int index) {
    // Stored without a range check: with 3 children, index 3 makes GetCurrentChild return null and
    // both handlers do nothing.
    m_CurrentIndex = index;
    return 1;
}

int tbCollectionArray::UpdateCurrentChild() {
    auto* collection = dynamic_cast<tbICollection*>(GetCurrentChild());
    if (collection == nullptr) {
        return 1;
    }
    collection->SetPosition(GetPosition());
    collection->SetDirection(GetDirection());
    collection->SetUp(GetUp());
    collection->SetScale(GetScale());
    collection->SetEnabled(GetEnabled());
    // Runs last because it places the grandchildren from the pose set just above.
    collection->UpdateChildren();
    return 1;
}

int tbCollectionArray::RegisterEvents(tbIEventManager* eventManager) {
    if (eventManager == nullptr) {
        return 1;
    }
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbCollectionArray::HandleUpdate), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbCollectionArray::HandleRender), this);
    return 1;
}

int tbCollectionArray::HandleUpdate(std::uintptr_t) {
    tbINode* current = GetCurrentChild();
    if (current == nullptr) {
        return 1;
    }
    // Placed before the event fires, so the child's subscribers already see this update's pose.
    UpdateCurrentChild();
    if (tbIEventManager* events = current->GetEventManager()) {
        events->Fire(Events::kApplyQueuedAndUpdate);
    }
    return 1;
}

int tbCollectionArray::HandleRender(std::uintptr_t) {
    tbINode* current = GetCurrentChild();
    if (current == nullptr) {
        return 1;
    }
    if (tbIEventManager* events = current->GetEventManager()) {
        events->Fire(Events::kRender);
    }
    return 1;
}

}  // namespace Tamber
