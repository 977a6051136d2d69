/*
 * Converts a primitive count to the vertices a draw reads: 4 triangles need 12 as a list but 6 as
 * a strip or fan.
 */
#include "platform/gfx/Device.h"

namespace platform::gfx {

int VertexCountOf(PrimitiveType type, int primitiveCount) {
    // Without this, a strip of 0 triangles would ask for 2 vertices.
    if (primitiveCount <= 0) {
        return 0;
    }
    switch (type) {
        case PrimitiveType::PointList:
            return primitiveCount;
        case PrimitiveType::LineList:
            return primitiveCount * 2;
        case PrimitiveType::LineStrip:
            return primitiveCount + 1;
        case PrimitiveType::TriangleList:
            return primitiveCount * 3;
        case PrimitiveType::TriangleStrip:
        case PrimitiveType::TriangleFan:
            return primitiveCount + 2;
    }
    return 0;
}

}  // namespace platform::gfx
