#pragma once

namespace Tamber {

class tbINode;

// One player of a keyframe track: moves its target along the keys, forward
// or backward, interpolating on every update. Main thread only.
class tbIAnimationInstance {
public:
    virtual ~tbIAnimationInstance() = default;

    // Forward: plays when the frame is below the number of keys; reversed:
    // when the frame is above 0. Returns 1.
    virtual int Play() = 0;
    // Returns 1.
    virtual int Stop() = 0;
    virtual int IsPlaying() const = 0;
    // The position along the keys: key i at frame i.
    virtual float GetFrame() const = 0;
    virtual int SetFrame(float frame) = 0;
    virtual int SetFrameIndex(int index) = 0;
    // The number of keys.
    virtual int GetFrameCount() const = 0;
    // Updates per key (5 at construction).
    virtual int SetSpeed(float updatesPerKey) = 0;
    virtual int ToggleDirection() = 0;
    virtual tbINode* GetTarget() const = 0;
    virtual int IsReversed() const = 0;
    // Any non-zero value means reversed.
    virtual int SetReversed(int reversed) = 0;
};

}  // namespace Tamber
