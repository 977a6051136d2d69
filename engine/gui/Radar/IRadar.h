#pragma once

#include "engine/mesh/Mesh/IMesh.h"

namespace Tamber {
class tbINode;
}

namespace Tamber::GUI {

// The HUD's 3D radar disc, held in front of the active camera and drawn
// with an orthographic camera of its own, with one blip per tracked node
// showing where it lies relative to the viewer in the horizontal plane (500
// feet a radar unit, hidden beyond 1,200 feet) and which way it faces. Enemy
// blips are tinted red, friendly ones green. Every tbIMesh operation but
// CreateInstance passes to the disc's mesh.
class tbIRadar : public tbIMesh {
public:
    // A blip for `node` (not owned; it must outlive its blip), friendly or
    // an enemy's. A friendly blip on a radar without a friendly-blip
    // material is an enemy's. A node's earlier blip is deleted. Returns 1.
    virtual int AddBlip(tbINode* node, int friendly) = 0;
    // Deletes the node's blip; a node without one changes nothing. Returns 1.
    virtual int RemoveBlip(tbINode* node) = 0;
};

}  // namespace Tamber::GUI
