#pragma once

#include <cstdint>
#include <string>

#include "engine/core/MathTypes.h"
#include "services/ads/AdScript.h"

namespace app {

enum class ScriptCommandKind {
    Wait,    // seconds
    Frames,  // number
    Tap,     // point
    Press,   // point
    Release,
    TapObject,  // type, number (the index)
    TapField,   // type, field
    TapAnswer,
    TapMiss,
    Back,
    AdsReady,         // flag
    AdsReward,        // reward
    AdsBanner,        // flag: fill
    AdsInterstitial,  // flag: fill
    Net,              // flag: online
    Screenshot,       // name (a file name)
    ExpectScene,      // name
    ExpectPref,       // name (the key), text (the value) or absent
    ExpectActive,     // type, field, flag
    ExpectText,       // type, field, text
    ExpectStage,      // number
    Quit,
};

// One line of a script, with the arguments its kind uses (see the comments above).
struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Quit;
    int line = 0;        // from 1
    std::string source;  // the command as written, without its comment
    double seconds = 0.0;
    std::int32_t number = 0;
    engine::Vector2 point;
    std::string type;
    std::string field;
    std::string name;
    std::string text;
    bool flag = false;
    bool absent = false;
    // For AdsReward: NoneReady stands for "none".
    services::RewardedOutcome reward = services::RewardedOutcome::Earned;
};

}  // namespace app
