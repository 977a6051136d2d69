#pragma once

#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/mesh/MeshData/ElementHeights.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"

namespace Tamber::Mesh {

// What one element adds to its batch: its part's vertices, the triangles
// drawn and the triangles its index list holds. Fewer drawn than held (a
// loft part shortened by its visible steps) ends the batch after the part,
// since the next part's indices start after the full list.
struct tbPartSize {
    int vertices = 0;
    int drawnTriangles = 0;
    int listedTriangles = 0;
};

// Where a batch lies in the mesh data's buffers: element matrices in slots
// 0 to slots - 1, and the vertex and index range drawn.
struct tbBatchRange {
    int slots = 0;
    int vertices = 0;
    int triangles = 0;
    int startIndex = 0;
    int minVertex = 0;
};

// What an instance with more elements than the buffers' copies does.
enum class tbCopiesEnd {
    // Starts over at the first copy: the copies are a pool of geometry the
    // elements reuse (primitives, static meshes).
    kStartOver,
    // Stops once every copy was drawn, when the copies exceed one batch: a
    // loft's parts are consecutive pieces of one swept path, so an element
    // past them has no piece of its own. Copies within one batch repeat.
    kStopBeyondOneBatch,
};

// The batch loop of the kinds whose buffers hold `copies` copies of their
// `parts` parts in order (loft, primitive, static mesh). Over the elements
// of `group`: a disabled or hidden one (world position y = kHiddenHeight,
// which tbElement::GetPosition returns too) is skipped, and with several
// parts ends the walk, since a gap would shift
// every later element onto the wrong part; element e (counting the drawn
// ones from 0) takes part e mod `parts`, `place(element, slot)` puts it in
// the batch, and the batch is flushed (`flush(range)`) when its 14 slots
// are full, the copies are used up or the part was cut short. After a flush
// the range moves past what was drawn, back to the start at the end of the
// copies; the slots start again except after a cut, where the next part
// keeps its slot. Elements left at the end are flushed once more.
template <class PartSizeFn, class PlaceFn, class FlushFn>
void WalkBatches(const tbGroup& group, int parts, int copies, tbCopiesEnd copiesEnd, PartSizeFn partSize,
                 PlaceFn place, FlushFn flush) {
    const int bufferEnd = copies * parts;
    if (parts <= 0 || bufferEnd <= 0) {
        return;
    }
    tbBatchRange batch;
    int drawn = 0;
    int pending = 0;
    int listed = 0;
    for (int k = 0; k < group.GetElementCount(); ++k) {
        if (copiesEnd == tbCopiesEnd::kStopBeyondOneBatch && bufferEnd > kBatchSlots && drawn == bufferEnd) {
            break;
        }
        const tbElement* element = group.GetElement(k);
        if (element->GetEnabled() == 0 || element->GetWorldPosition().y == kHiddenHeight) {
            if (parts > 1) {
                break;
            }
            continue;
        }
        place(*element, batch.slots);
        ++batch.slots;
        ++drawn;
        ++pending;
        const tbPartSize size = partSize((drawn - 1) % parts);
        batch.vertices += size.vertices;
        batch.triangles += size.drawnTriangles;
        listed += size.listedTriangles;
        const bool endOfCopies = drawn % bufferEnd == 0;
        const bool cut = batch.triangles != listed;
        if (batch.slots != kBatchSlots && !endOfCopies && !cut) {
            continue;
        }
        flush(batch);
        if (endOfCopies) {
            batch.startIndex = 0;
            batch.minVertex = 0;
        } else {
            batch.startIndex += 3 * listed;
            batch.minVertex += batch.vertices;
        }
        if (batch.slots == kBatchSlots || endOfCopies) {
            batch.slots = 0;
        }
        batch.vertices = 0;
        batch.triangles = 0;
        listed = 0;
        pending = 0;
    }
    if (pending > 0) {
        flush(batch);
    }
}

}  // namespace Tamber::Mesh
