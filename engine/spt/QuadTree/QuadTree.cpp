/*
 * Builds the cell tree and ties its work to events. The constructor splits the root down to the
 * leaves, which fills both the parent-first cell list and the leaf lookup table, then creates the
 * cull and render entries on the SPT manager. An update or render event on the tree's own event
 * manager only arms an entry, and the entry calls Cull or Render later; a pick runs straight from
 * its event. Arm and the destructor check the manager's life token before they use the stored
 * pointer to it.
 */
#include "engine/spt/QuadTree/QuadTree.h"

#include <algorithm>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/core/Root/Tamber.h"
#include "engine/spt/QuadTree/QuadTreeDesc.h"
#include "engine/spt/SPTManager/SPTManager.h"

namespace Tamber::SPT {
namespace {

// Every cell spans this height, from kCellFloor up.
constexpr float kCellFloor = -200.0f;
// Cells reach from -200 to 1800 in y at each level, because Split halves only x and z.
constexpr float kCellHeight = 2000.0f;

constexpr wchar_t kConstructorError[] = L"QuadTree constructor error";

}  // namespace

tbQuadTree::tbQuadTree(const tbIParameters* desc)
    : tbProcess(&RequireDesc<tbDescQuadTree>(desc, kConstructorError)) {
    const tbDescQuadTree& record = RequireDesc<tbDescQuadTree>(desc, kConstructorError);
    m_Levels = std::clamp(record.levels, 1, kMaxQuadTreeLevels);
    m_Width = record.width;
    m_Depth = record.depth;
    m_OriginX = record.origin[0];
    m_OriginZ = record.origin[1];
    m_CellsPerSide = 1 << (m_Levels - 1);
    m_CellCount = 0;
    for (int level = 0; level < m_Levels; ++level) {
        // Adds 1, 4, 16 and so on, so three levels give 21 cells, 16 of them leaves in a 4 by 4
        // table.
        m_CellCount += 1 << (2 * level);
    }
    m_LeafTable.assign(static_cast<std::size_t>(m_CellsPerSide) * static_cast<std::size_t>(m_CellsPerSide),
                       nullptr);
    m_Cells.reserve(static_cast<std::size_t>(m_CellCount));

    const float halfWidth = static_cast<float>(m_Width) / 2.0f;
    const float halfDepth = static_cast<float>(m_Depth) / 2.0f;
    m_Root = std::make_unique<tbQuadTreeCell>();
    m_Root->box = {{m_OriginX - halfWidth, kCellFloor, m_OriginZ - halfDepth},
                   {m_OriginX + halfWidth, kCellFloor + kCellHeight, m_OriginZ + halfDepth}};
    // Needs the level count, the leaf table and the root box set beforehand, as the recursion
    // reads them.
    Split(*m_Root, 1, 0, 0);

    tbSPTManager* manager = tbSPTManager::GetInstance();
    m_EntryOwner = manager;
    m_EntryOwnerLife = manager->GetLifeToken();
    m_Counters = manager->ShareCounters();
    const float now = ::Tamber::Tamber::GetInstance()->GetTime();
    m_CullEntry = manager->CreateEntry(Events::kUpdate, MakeDelegate(this, &tbQuadTree::Cull), this, 0, 0.0f,
                                       now, kAppend, 0);
    m_RenderEntry = manager->CreateEntry(Events::kRender, MakeDelegate(this, &tbQuadTree::Render), this, 0,
                                         0.0f, now, kAppend, 0);
    WatchBoxes(this);
}

tbQuadTree::~tbQuadTree() {
    UnwatchBoxes(this);
    // The entries live on the manager's event manager, not here: left behind
    // they would stay queued, listed and owned there after the tree is gone.
    if (!m_EntryOwnerLife.expired()) {
        m_EntryOwner->DestroyEntry(m_CullEntry);
        m_EntryOwner->DestroyEntry(m_RenderEntry);
    }
}

void tbQuadTree::Split(tbQuadTreeCell& cell, int level, int x, int z) {
    m_Cells.push_back(&cell);
    if (level == m_Levels) {
        m_LeafTable[static_cast<std::size_t>(z) * static_cast<std::size_t>(m_CellsPerSide) +
                    static_cast<std::size_t>(x)] = &cell;
        return;
    }
    const float midX = (cell.box.min.x + cell.box.max.x) * 0.5f;
    const float midZ = (cell.box.min.z + cell.box.max.z) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        const bool highX = (i & 1) != 0;
        const bool highZ = (i & 2) != 0;
        auto child = std::make_unique<tbQuadTreeCell>();
        child->parent = &cell;
        child->box.min = {highX ? midX : cell.box.min.x, cell.box.min.y, highZ ? midZ : cell.box.min.z};
        child->box.max = {highX ? cell.box.max.x : midX, cell.box.max.y, highZ ? cell.box.max.z : midZ};
        cell.children[static_cast<std::size_t>(i)] = std::move(child);
    }
    // Children are listed after their parent, each subtree in one piece.
    for (int i = 0; i < 4; ++i) {
        // Each step down doubles the indices and adds the child's half: root child 3 is (1, 1),
        // and its child 1 is (3, 2). With three levels that leaf lands in table slot 2 * 4 + 3 =
        // 11.
        Split(*cell.children[static_cast<std::size_t>(i)], level + 1, 2 * x + (i & 1), 2 * z + (i >> 1));
    }
}

int tbQuadTree::RegisterEvents(tbIEventManager* eventManager) {
    eventManager->Subscribe(Events::kUpdate, MakeDelegate(this, &tbQuadTree::ArmCull), this);
    eventManager->Subscribe(Events::kRender, MakeDelegate(this, &tbQuadTree::ArmRender), this);
    eventManager->Subscribe(Events::kPick, MakeDelegate(this, &tbQuadTree::PickItems), this);
    return 1;
}

int tbQuadTree::ArmCull(std::uintptr_t) {
    Arm(m_CullEntry);
    return 1;
}

int tbQuadTree::ArmRender(std::uintptr_t) {
    Arm(m_RenderEntry);
    return 1;
}

void tbQuadTree::Arm(tbIEventEntry* entry) {
    // The entry belongs to the manager, so once that is gone neither pointer may be used and
    // arming does nothing.
    if (m_EntryOwnerLife.expired()) {
        return;
    }
    entry->SetStartTime(::Tamber::Tamber::GetInstance()->GetTime());
    m_EntryOwner->ActivateEntry(entry);
}

const tbQuadTreeCell* tbQuadTree::GetLeaf(int x, int z) const {
    // Without the range test, x = 4, z = 0 in a 4 by 4 table would read slot 4, which is leaf (0,
    // 1).
    if (x < 0 || z < 0 || x >= m_CellsPerSide || z >= m_CellsPerSide) {
        return nullptr;
    }
    return m_LeafTable[static_cast<std::size_t>(z) * static_cast<std::size_t>(m_CellsPerSide) +
                       static_cast<std::size_t>(x)];
}

}  // namespace Tamber::SPT
