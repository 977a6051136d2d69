#pragma once

#include <cstdint>
#include <string>

namespace Tamber {

class tbINode;

// A quad tree over the ground plane (x and z) into which scene nodes are filed
// by their bounding boxes. Once a frame it culls its cells against the active
// camera and fires Events::kRender on the enabled nodes of the visible cells
// whose boxes are in the frustum; on the pick event (Events::kPick) it fires
// Events::kPick on the visible nodes whose boxes the root's pick segment
// crosses. Nodes are not owned: a node must be removed before it is deleted.
// Every operation returns 1. Main thread only.
class tbIQuadTree {
public:
    virtual ~tbIQuadTree() = default;
    virtual const std::wstring& GetName() const = 0;
    // Marks every cell culled or not by the active camera's frustum test (no
    // active camera: every cell culled). An event handler; the argument is
    // ignored.
    virtual int Cull(std::uintptr_t argument) = 0;
    // Fires Events::kRender on every enabled node, in a cell the latest Cull
    // left unculled, whose box passes the active camera's frustum test (no
    // active camera: nothing). An event handler; the argument is ignored.
    virtual int Render(std::uintptr_t argument) = 0;
    // Files `item` in the deepest cell that holds its box in x and z (each
    // side may overhang by 0.001). A box outside the tree's square is not
    // filed. Filing an item twice without a RemoveNode between lists it twice.
    virtual int InsertNode(tbINode* item) = 0;
    // After `item` moved: re-files it in the cell of its current box. A box
    // outside the square leaves it where it was. An item never filed is the
    // fatal "Node not found in VerifyNodePlacement"; an item missing from the
    // cell it was filed in, "Unable to find node in branch list to delete".
    virtual int VerifyNodePlacement(tbINode* item) = 0;
    // Takes `item` out of its cell. Never filed: fatal "Node not found in
    // VerifyNodePlacement"; already removed: fatal "Unable to find node in
    // branch list to delete". A removed item may be inserted again.
    virtual int RemoveNode(tbINode* item) = 0;
};

}  // namespace Tamber
