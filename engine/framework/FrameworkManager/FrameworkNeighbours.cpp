/*
 * Holds one process-wide set of callbacks, made on first use; setting it replaces the whole set,
 * including fields left empty.
 */
#include "engine/framework/FrameworkManager/FrameworkNeighbours.h"

#include <utility>

namespace Tamber::Framework {
namespace {

tbFrameworkNeighbours& Stored() {
    static tbFrameworkNeighbours neighbours;
    return neighbours;
}

}  // namespace

void SetFrameworkNeighbours(tbFrameworkNeighbours neighbours) {
    Stored() = std::move(neighbours);
}

const tbFrameworkNeighbours& GetFrameworkNeighbours() {
    return Stored();
}

}  // namespace Tamber::Framework
