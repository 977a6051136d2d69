/*
 * Hands a fatal report to a replaceable sink and then ends the process. Tests swap in a sink that
 * throws, so the exception leaves ReportFatal before it reaches the exit.
 */
#include "platform/os/Fatal.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform::os {
namespace {

std::function<void(std::string_view, std::string_view)>& FatalBox() {
    static std::function<void(std::string_view, std::string_view)> box;
    return box;
}

void DefaultSink(std::string_view caption, std::string_view message) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(message.size()), message.data());
    // Flushed first, so the text is out even if the box never returns.
    std::fflush(stderr);
    if (FatalBox()) {
        FatalBox()(caption, message);
    }
}

FatalSink& CurrentSink() {
    static FatalSink sink = DefaultSink;
    return sink;
}

}  // namespace

// The base class is built before the members, so it copies both strings before they are moved
// from.
FatalReported::FatalReported(std::string caption, std::string message)
    : std::runtime_error(caption + ": " + message),
      m_caption(std::move(caption)),
      m_message(std::move(message)) {}

FatalSink SetFatalSink(FatalSink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void SetFatalBox(std::function<void(std::string_view, std::string_view)> box) {
    FatalBox() = std::move(box);
}

void ReportFatal(std::string_view caption, std::string_view message) {
    if (CurrentSink()) {
        CurrentSink()(caption, message);
    }
    // _Exit runs no destructors or exit handlers and needn't flush streams, so open output streams
    // are flushed here.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

ScopedFatalCapture::ScopedFatalCapture()
    : m_previous(SetFatalSink([](std::string_view caption, std::string_view message) {
          throw FatalReported(std::string(caption), std::string(message));
      })) {}

// Nested captures must end in reverse order, or an outer sink comes back too early.
ScopedFatalCapture::~ScopedFatalCapture() {
    SetFatalSink(std::move(m_previous));
}

std::string CaptureFatalMessage(const std::function<void()>& action) {
    // A local object, so the old sink returns even when the action throws something else.
    ScopedFatalCapture capture;
    try {
        action();
    } catch (const FatalReported& report) {
        return report.Message();
    }
    return {};
}

}  // namespace platform::os
