#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Collection/ICollectionArray.h"
#include "engine/core/Node/NodeBase.h"

namespace Tamber {

class tbIParameters;

// The switch node, made by the "tbCollectionArray" creator; it lives in the
// root's collection-array list. Its pose setters store without comparison.
class tbCollectionArray : public tbNodeBase<tbICollectionArray> {
public:
    // The wrapper in which the array keeps one child (not owned).
    struct tbCollectionArrayNode {
        explicit tbCollectionArrayNode(tbINode* node) : node(node) {}
        virtual ~tbCollectionArrayNode() = default;
        tbINode* node;
    };

    // From a tbDescCollectionArray (or tbDescCollection): the pose as a
    // collection takes it; current index 0. A null Desc or one of another
    // kind is fatal: "CollectionArray constructor error".
    explicit tbCollectionArray(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager; the children are not
    // deleted.
    ~tbCollectionArray() override;

    int AddChild(tbINode* node) override;
    tbINode* GetChild(int index) const override;
    int GetChildCount() const override;

    // The current child, or null when the index is negative or not below the
    // count (there is then no current child).
    tbINode* GetCurrentChild() const;
    int GetCurrentIndex() const { return m_CurrentIndex; }
    // Chooses the current child; any value is accepted (see GetCurrentChild).
    // Returns 1.
    int SetCurrentIndex(int index);

    // When the current child is a collection: gives it the array's position,
    // direction, up, scale and enabled flag, then runs its UpdateChildren.
    // A current child of another kind is not placed. Returns 1.
    int UpdateCurrentChild();

    // Subscribes on `eventManager` (Subscribe, target this array):
    // Events::kUpdate to the update handler, then Events::kRender to the
    // render handler. Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Events::kUpdate: with a current child, UpdateCurrentChild, then
    // fires Events::kApplyQueuedAndUpdate on the current child's event
    // manager. Returns 1.
    int HandleUpdate(std::uintptr_t argument);
    // Events::kRender: with a current child, fires Events::kRender on
    // its event manager. Returns 1.
    int HandleRender(std::uintptr_t argument);

private:
    std::vector<std::unique_ptr<tbCollectionArrayNode>> m_Children;
    int m_CurrentIndex = 0;
};

}  // namespace Tamber
