#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Node/BoxWatch.h"
#include "engine/core/Process/Process.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "engine/spt/QuadTree/QuadTreeCell.h"
#include "engine/spt/SPTManager/SPTCounters.h"
#include "platform/math/Types.h"

namespace Tamber {
class tbICamera;
class tbIEventEntry;
class tbIEventManager;
class tbEventManager;
class tbIParameters;
}  // namespace Tamber

namespace Tamber::SPT {

// The quad tree, made by the "tbQuadTree" creator from a tbDescQuadTree. Its
// cull and render run from two one-shot entries it keeps on the SPT
// manager's event manager: the event manager it is registered on arms them
// (2 arms the cull, 4 the render), and the manager's next update activates
// them, so a frame in which nothing was armed costs the manager nothing.
// Destroying the tree withdraws both entries, queued or active. A tree must
// go before its manager's event manager is cleared (the manager's Reset and
// Shutdown delete their trees first).
//
// Each cell also indexes its items by where their boxes stand on x and z,
// so that a pick tests only the items near its segment. The index follows
// the boxes instances report as they compute them (tbIBoxWatcher) and the
// box of any item at its InsertNode and VerifyNodePlacement; a node of
// another kind that changes its box must be verified before the next pick
// to be found there.
class tbQuadTree final : public tbIQuadTree, public tbProcess, private tbIBoxWatcher {
public:
    // Builds the cells from the Desc and creates the two entries (inactive).
    // A null Desc, or one of another kind, is fatal: "QuadTree constructor
    // error".
    explicit tbQuadTree(const tbIParameters* desc);
    ~tbQuadTree() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int Cull(std::uintptr_t argument) override;
    int Render(std::uintptr_t argument) override;
    int InsertNode(tbINode* item) override;
    int VerifyNodePlacement(tbINode* item) override;
    int RemoveNode(tbINode* item) override;

    // Subscribes, on `eventManager`, Events::kUpdate to ArmCull,
    // Events::kRender to ArmRender and Events::kPick to PickItems
    // (auto-deleted, never expiring). Returns 1.
    int RegisterEvents(tbIEventManager* eventManager) override;
    // Queue the cull or the render entry for the manager's next update, with
    // the root's current time as its start. Return 1.
    int ArmCull(std::uintptr_t argument);
    int ArmRender(std::uintptr_t argument);
    // Walks the leaves under the root's pick segment and their ancestors, each
    // once, and fires Events::kPick on every visible item whose box the
    // segment crosses, each cell's in filing order. The root's pick filter
    // and result are left to the items. Ray box tests count the tests made:
    // one for each item near enough to the segment to be tested, one more
    // for each that the probe from the start hits. Items filed into a cell
    // by a handler during the pass are not tested in it. Returns 1.
    int PickItems(std::uintptr_t argument);

    // The cell that holds `box` in x and z, or null outside the square.
    tbQuadTreeCell* FindCell(const platform::math::Box& box) const;
    // The cell the item was last filed in (kept after a RemoveNode), or null.
    const tbQuadTreeCell* GetItemCell(const tbINode* item) const;
    const tbQuadTreeCell* GetRoot() const { return m_Root.get(); }
    // The leaf at x index `x` and z index `z` counted from the low corner;
    // null outside 0 .. cells per side - 1.
    const tbQuadTreeCell* GetLeaf(int x, int z) const;
    int GetLevels() const { return m_Levels; }
    int GetCellsPerSide() const { return m_CellsPerSide; }
    int GetCellCount() const { return m_CellCount; }
    const tbIEventEntry* GetCullEntry() const { return m_CullEntry; }
    const tbIEventEntry* GetRenderEntry() const { return m_RenderEntry; }

private:
    // Gives `cell` four children down to the leaf level, filing each leaf
    // under its indices; `x`, `z` are the cell's indices at `level`.
    void Split(tbQuadTreeCell& cell, int level, int x, int z);
    // Queues `entry` on the manager that owns it, while that manager lives.
    void Arm(tbIEventEntry* entry);
    // The frustum test of the current camera; false without one.
    bool InFrustum(const platform::math::Box& box) const;
    void DrawItems(const tbQuadTreeCell& cell);
    // Tests the items of `cell` near `range` (the segment's x, z bounds,
    // widened for rounding) against the segment from `start` to `end`
    // (direction `direction`).
    void PickCellItems(tbQuadTreeCell& cell, const platform::math::Vec3& start,
                       const platform::math::Vec3& end, const platform::math::Vec3& direction,
                       const platform::math::Box& range);
    // The probe of one item, counted, and its pick event when it is hit.
    void PickItem(tbINode& item, const platform::math::Vec3& start, const platform::math::Vec3& end,
                  const platform::math::Vec3& direction);
    // Files `item` at the end of `cell`'s list and index.
    void ListItem(tbQuadTreeCell& cell, tbINode* item);
    // Removes the first `item` from `cell`'s list and index; fatal when
    // absent from the list.
    void UnlistItem(tbQuadTreeCell& cell, const tbINode* item);
    // Re-indexes the listings of `item` whose box changed.
    void RefreshListings(const tbINode* item);
    void Refresh(tbQuadTreeListing& listing);
    // Brings the index up to the boxes reported since the last pick.
    void ReindexReported();
    void BoxChanged(const tbINode& node) override;
    // A stamp no listing holds from an earlier gather.
    std::uint32_t NextStamp();

    std::int32_t m_Levels = 1;
    std::int32_t m_Width = 0;
    std::int32_t m_Depth = 0;
    float m_OriginX = 0.0f;
    float m_OriginZ = 0.0f;
    std::unique_ptr<tbQuadTreeCell> m_Root;
    std::int32_t m_CellsPerSide = 1;
    std::int32_t m_CellCount = 1;
    std::vector<tbQuadTreeCell*> m_LeafTable;
    // Every cell, parents before children (the order Cull and Render walk).
    std::vector<tbQuadTreeCell*> m_Cells;
    std::map<const tbINode*, tbQuadTreeCell*> m_ItemMap;
    // The camera of the latest cull or render, for the length of that call.
    tbICamera* m_ActiveCamera = nullptr;
    tbIEventEntry* m_CullEntry = nullptr;
    tbIEventEntry* m_RenderEntry = nullptr;
    // The manager's event manager that owns both entries, and its life.
    tbEventManager* m_EntryOwner = nullptr;
    std::weak_ptr<const void> m_EntryOwnerLife;
    std::shared_ptr<tbSPTCounters> m_Counters;

    // Every filing of every listed item, by item.
    std::unordered_map<const tbINode*, std::vector<std::unique_ptr<tbQuadTreeListing>>> m_Listings;
    std::size_t m_ListingCount = 0;
    std::uint64_t m_NextOrder = 0;
    std::uint32_t m_Stamp = 0;
    // Nodes that reported a box since the last pick; past a bound, every
    // listing is re-read instead.
    std::vector<const tbINode*> m_Reported;
    bool m_AllReported = false;
    // The listings each pick pass (passes may nest through handlers) still
    // has to test. A listing taken out during a pass is kept, with no cell,
    // until the outermost pass ends, so that none of these dangles.
    std::vector<tbQuadTreeListing*> m_Candidates;
    std::vector<std::unique_ptr<tbQuadTreeListing>> m_Retired;
    int m_PickDepth = 0;
};

}  // namespace Tamber::SPT
