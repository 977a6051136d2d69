#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform::os {

// Runs LeakSanitizer's check now, in a build with AddressSanitizer (a leak
// ends the process with an error); does nothing otherwise. Programs call it
// before returning from main, while the graphics libraries' worker threads
// sit idle: the check at exit races with those threads winding down, and its
// tracer can crash reading a thread that is going away.
inline void CheckForLeaksNow() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

}  // namespace platform::os
