#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Types.h"

namespace Tamber {
class tbINode;
}

namespace Tamber::SPT {

struct tbQuadTreeCell;

// One filing of an item in a cell (an item inserted twice without a removal
// between is filed twice, as the cell lists show).
struct tbQuadTreeListing {
    tbINode* item = nullptr;
    tbQuadTreeCell* cell = nullptr;
    // Filing sequence: a cell lists its items in ascending order.
    std::uint64_t order = 0;
    // The box the listing is indexed under (the item's at its latest filing
    // or reported change).
    platform::math::Box box{};
    // Bucket span, inclusive; unused for a wide listing.
    std::array<int, 4> span{};
    // Tested by every pick of its cell: a box over many buckets, or one
    // with a coordinate that is not finite.
    bool wide = false;
    // The latest pick pass that gathered it.
    std::uint32_t stamp = 0;
};

// The listings of one cell by where their boxes stand on x and z: a grid
// of kBuckets x kBuckets over the cell, each listing in every bucket its
// box overlaps (boxes overhanging the cell count in its edge buckets).
class tbQuadTreeCellIndex {
public:
    static constexpr int kBuckets = 32;

    explicit tbQuadTreeCellIndex(const platform::math::Box& cellBox);

    // Indexes `listing` under its box (sets span and wide).
    void Add(tbQuadTreeListing& listing);
    // Takes `listing` out under the span it was added with.
    void Remove(const tbQuadTreeListing& listing);

    // Appends to `out` every listing not yet stamped with `stamp` whose
    // indexed box may meet the x, z range (min.x .. max.x, min.z .. max.z of
    // `range`), stamping it. False, appending nothing, when the range covers
    // so much of the cell that walking the whole list is cheaper.
    bool Gather(const platform::math::Box& range, std::uint32_t stamp, std::vector<tbQuadTreeListing*>& out);

private:
    // The bucket spans of an x, z range (low x, high x, low z, high z).
    std::array<int, 4> SpanOf(const platform::math::Box& box) const;
    std::vector<tbQuadTreeListing*>& Bucket(int x, int z);

    float m_MinX;
    float m_MinZ;
    float m_BucketWidth;
    float m_BucketDepth;
    std::vector<std::vector<tbQuadTreeListing*>> m_Buckets;
    std::vector<tbQuadTreeListing*> m_Wide;
};

}  // namespace Tamber::SPT
