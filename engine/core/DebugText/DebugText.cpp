/*
 * Routes debug text lines to one replaceable sink, created on first use; with an empty sink the
 * lines are dropped.
 */
#include "engine/core/DebugText/DebugText.h"

#include <utility>

namespace Tamber {
namespace {

tbDebugTextSink& Sink() {
    static tbDebugTextSink sink;
    return sink;
}

}  // namespace

void DrawDebugText(std::wstring_view text, int y) {
    if (Sink()) {
        Sink()(text, y);
    }
}

tbDebugTextSink SetDebugTextSink(tbDebugTextSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

}  // namespace Tamber
