#pragma once

namespace Tamber {
class tbINode;
}

namespace Tamber::Input {

// A controller that flies one node freely from the input record.
// Operations return 1 unless a result is named.
class tbIControllerGlider {
public:
    virtual ~tbIControllerGlider() = default;
    virtual tbINode* GetFlyingNode() const = 0;
    // The next step starts from the controller's own forward and up, not the new node's.
    virtual int SetFlyingNode(tbINode* node) = 0;
    virtual bool IsStraightFlight() const = 0;
    // On: fly straight ahead, reading no input.
    virtual int SetStraightFlight(bool straight) = 0;
};

}  // namespace Tamber::Input
