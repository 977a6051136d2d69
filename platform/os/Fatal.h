#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::os {

// Receives a fatal report. The default sink writes to stderr, shows a message
// box when a window layer installed one (see SetFatalBox), and ends the
// process with a non-zero status. A sink that returns is still followed by
// that exit: a fatal report never returns to its caller.
using FatalSink = std::function<void(std::string_view caption, std::string_view message)>;

// Installs `sink` and returns the previous one.
FatalSink SetFatalSink(FatalSink sink);

// The message box half of the default sink; the window layer installs it
// once a display exists, `-noerrormsgboxes` leaves it out.
void SetFatalBox(std::function<void(std::string_view caption, std::string_view message)> box);

// Reports and ends the program.
[[noreturn]] void ReportFatal(std::string_view caption, std::string_view message);

// Thrown by the capturing sink of tests, so that no code after the report runs.
class FatalReported : public std::runtime_error {
public:
    FatalReported(std::string caption, std::string message);
    const std::string& Caption() const { return m_caption; }
    const std::string& Message() const { return m_message; }

private:
    std::string m_caption;
    std::string m_message;
};

// For tests: while alive, fatal reports throw FatalReported instead of ending
// the process. Restores the previous sink when it goes.
class ScopedFatalCapture {
public:
    ScopedFatalCapture();
    ~ScopedFatalCapture();
    ScopedFatalCapture(const ScopedFatalCapture&) = delete;
    ScopedFatalCapture& operator=(const ScopedFatalCapture&) = delete;

private:
    FatalSink m_previous;
};

// For tests: runs `action` under a capture and returns the fatal message it
// reported, or an empty string when it reported none.
std::string CaptureFatalMessage(const std::function<void()>& action);

}  // namespace platform::os
