#pragma once

// The developer log lives in engine/base/, below every other folder of the engine, so that the
// core can log without reaching up into the platform layer. Code above the core may include it
// by this name too.
#include "engine/base/Log.h"
