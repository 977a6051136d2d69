#pragma once

namespace Tamber {

class tbINode;

// Told of node boxes as they are computed, so that an index over node boxes
// (the quad tree's) can stay current without reading every box at each
// query. Instances report every box they compute; other node kinds report
// nothing, and whoever keeps an index re-reads them when told to (the quad
// tree at VerifyNodePlacement).
class tbIBoxWatcher {
public:
    // `node` computed its box; it may be unchanged. Called often: keep it
    // cheap, and never read other nodes from it.
    virtual void BoxChanged(const tbINode& node) = 0;

protected:
    ~tbIBoxWatcher() = default;
};

// Adds or withdraws a watcher; a watcher must withdraw before it goes.
// Withdrawing one that was never added does nothing.
void WatchBoxes(tbIBoxWatcher* watcher);
void UnwatchBoxes(tbIBoxWatcher* watcher);
// Tells every watcher that `node` computed its box.
void ReportBoxChanged(const tbINode& node);

}  // namespace Tamber
