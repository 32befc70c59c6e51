#pragma once

// The string-table classes are kept for the content that still uses them and are marked
// deprecated so that new code does not. Their own declarations and the game's intended uses
// sit between these two lines; any other use still warns (and fails the build).
#define HM_LEGACY_USE_BEGIN \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wdeprecated-declarations\"")
#define HM_LEGACY_USE_END _Pragma("GCC diagnostic pop")
