#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define HM_APP_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HM_APP_LEAK_CHECK 1
#endif
#endif

#ifdef HM_APP_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace app {

// In a sanitizer build, memory allocated while one exists is not reported as leaked: for
// libraries (the window system's) that hold what they set up until the process ends. Does
// nothing in other builds.
class LeakCheckPause {
public:
#ifdef HM_APP_LEAK_CHECK
    LeakCheckPause() {
        __lsan_disable();
    }
    ~LeakCheckPause() {
        __lsan_enable();
    }
#else
    LeakCheckPause() = default;
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace app
