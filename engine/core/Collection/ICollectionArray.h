#pragma once

#include "engine/core/Node/INode.h"

namespace Tamber {

// A switch node: child nodes of which only the current one is placed,
// updated and rendered. The children are not owned. Main thread only.
class tbICollectionArray : public tbINode {
public:
    // Appends `node` (not owned); returns 1.
    virtual int AddChild(tbINode* node) = 0;
    // The child at `index`, or null when the index is not below the count.
    virtual tbINode* GetChild(int index) const = 0;
    virtual int GetChildCount() const = 0;
};

}  // namespace Tamber
