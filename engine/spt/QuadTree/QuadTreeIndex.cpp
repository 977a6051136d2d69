/*
 * Sorts a cell's listings into a grid of buckets over x and z, so that a pick can look only at
 * items near its segment. Add records in the listing where it was put, Remove goes by that record,
 * and Gather collects the listings whose buckets a range touches. Boxes and ranges share one
 * clamped mapping, so a box overhanging the cell is still found in the edge buckets.
 */
#include "engine/spt/QuadTree/QuadTreeIndex.h"

#include <algorithm>
#include <cmath>

namespace Tamber::SPT {
namespace {

// A box over more buckets than this is tested by every pick of its cell.
constexpr int kWideBuckets = 64;
// A range over more buckets than this walks the whole list instead.
constexpr int kGatherBuckets = tbQuadTreeCellIndex::kBuckets * tbQuadTreeCellIndex::kBuckets / 4;

bool IsFinite(const platform::math::Box& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.min.z) &&
           std::isfinite(box.max.x) && std::isfinite(box.max.y) && std::isfinite(box.max.z);
}

// The bucket of `position` from the cell's low side, held inside the grid.
int BucketOf(float position, float low, float size) {
    // Clamping comes before the cast, so a position on or past the high edge falls in the last
    // bucket and one below the low side in bucket 0. With low 0 and size 10, position 15 gives
    // 1.5, hence bucket 1.
    constexpr float kLast = static_cast<float>(tbQuadTreeCellIndex::kBuckets - 1);
    return static_cast<int>(std::clamp((position - low) / size, 0.0f, kLast));
}

int Area(const std::array<int, 4>& span) {
    // Spans are inclusive at both ends, so {2, 4, 1, 1} covers 3 * 1 = 3 buckets.
    return (span[1] - span[0] + 1) * (span[3] - span[2] + 1);
}

void Unlist(std::vector<tbQuadTreeListing*>& list, const tbQuadTreeListing* listing) {
    const auto found = std::find(list.begin(), list.end(), listing);
    if (found != list.end()) {
        list.erase(found);
    }
}

}  // namespace

tbQuadTreeCellIndex::tbQuadTreeCellIndex(const platform::math::Box& cellBox)
    : m_MinX(cellBox.min.x),
      m_MinZ(cellBox.min.z),
      m_BucketWidth((cellBox.max.x - cellBox.min.x) / static_cast<float>(kBuckets)),
      m_BucketDepth((cellBox.max.z - cellBox.min.z) / static_cast<float>(kBuckets)),
      m_Buckets(static_cast<std::size_t>(kBuckets) * static_cast<std::size_t>(kBuckets)) {}

std::array<int, 4> tbQuadTreeCellIndex::SpanOf(const platform::math::Box& box) const {
    return {BucketOf(box.min.x, m_MinX, m_BucketWidth), BucketOf(box.max.x, m_MinX, m_BucketWidth),
            BucketOf(box.min.z, m_MinZ, m_BucketDepth), BucketOf(box.max.z, m_MinZ, m_BucketDepth)};
}

std::vector<tbQuadTreeListing*>& tbQuadTreeCellIndex::Bucket(int x, int z) {
    return m_Buckets[static_cast<std::size_t>(z) * static_cast<std::size_t>(kBuckets) +
                     static_cast<std::size_t>(x)];
}

void tbQuadTreeCellIndex::Add(tbQuadTreeListing& listing) {
    const platform::math::Box& box = listing.box;
    // An inverted box meets no ray, but one that is not finite may meet
    // any: such boxes, and boxes over much of the cell, are always tested.
    listing.wide = !IsFinite(box) ||
                   (box.min.x <= box.max.x && box.min.z <= box.max.z && Area(SpanOf(box)) > kWideBuckets);
    // The finite test above comes first, which keeps a NaN from reaching the int cast in BucketOf.
    // A span of 8 by 8, 64 buckets, still goes into the grid; 9 by 8 is wide.
    if (listing.wide) {
        m_Wide.push_back(&listing);
        return;
    }
    if (box.min.x > box.max.x || box.min.z > box.max.z) {
        // An empty span, so that the loops in Remove run zero times.
        listing.span = {0, -1, 0, -1};
        return;
    }
    listing.span = SpanOf(box);
    for (int z = listing.span[2]; z <= listing.span[3]; ++z) {
        for (int x = listing.span[0]; x <= listing.span[1]; ++x) {
            Bucket(x, z).push_back(&listing);
        }
    }
}

// Goes by the wide flag and span that Add stored, not by the box, so a listing whose box has since
// changed still leaves its old buckets. It has to run before another Add overwrites them.
void tbQuadTreeCellIndex::Remove(const tbQuadTreeListing& listing) {
    if (listing.wide) {
        Unlist(m_Wide, &listing);
        return;
    }
    for (int z = listing.span[2]; z <= listing.span[3]; ++z) {
        for (int x = listing.span[0]; x <= listing.span[1]; ++x) {
            Unlist(Bucket(x, z), &listing);
        }
    }
}

bool tbQuadTreeCellIndex::Gather(const platform::math::Box& range, std::uint32_t stamp,
                                 std::vector<tbQuadTreeListing*>& out) {
    const std::array<int, 4> span = SpanOf(range);
    // Refused before anything is stamped or added to `out`, so the caller can start afresh on the
    // whole list.
    if (Area(span) > kGatherBuckets) {
        return false;
    }
    auto take = [&out, stamp](tbQuadTreeListing* listing) {
        // A box over 2 by 3 buckets can be met six times but is taken once. A stamp reused from an
        // earlier gather would leave out the listings marked then.
        if (listing->stamp != stamp) {
            listing->stamp = stamp;
            out.push_back(listing);
        }
    };
    std::for_each(m_Wide.begin(), m_Wide.end(), take);
    for (int z = span[2]; z <= span[3]; ++z) {
        for (int x = span[0]; x <= span[1]; ++x) {
            const std::vector<tbQuadTreeListing*>& bucket = Bucket(x, z);
            std::for_each(bucket.begin(), bucket.end(), take);
        }
    }
    return true;
}

}  // namespace Tamber::SPT
