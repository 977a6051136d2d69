/*
 * Keeps a list of watcher pointers it does not own and passes each reported node to them in the
 * order they were added; one added twice is told twice.
 */
#include "engine/core/Node/BoxWatch.h"

#include <algorithm>
#include <vector>

namespace Tamber {
namespace {

std::vector<tbIBoxWatcher*>& Watchers() {
    static std::vector<tbIBoxWatcher*> watchers;
    return watchers;
}

}  // namespace

void WatchBoxes(tbIBoxWatcher* watcher) {
    Watchers().push_back(watcher);
}

void UnwatchBoxes(tbIBoxWatcher* watcher) {
    std::vector<tbIBoxWatcher*>& watchers = Watchers();
    const auto found = std::find(watchers.begin(), watchers.end(), watcher);
    if (found != watchers.end()) {
        watchers.erase(found);
    }
}

void ReportBoxChanged(const tbINode& node) {
    // BoxChanged must not add or withdraw watchers, since changing the vector can invalidate this
    // loop's iterators.
    for (tbIBoxWatcher* watcher : Watchers()) {
        watcher->BoxChanged(node);
    }
}

}  // namespace Tamber
