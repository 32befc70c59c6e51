#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessSession.h"
#include "app/RunResult.h"
#include "app/ScreenQuery.h"
#include "app/ScriptCommand.h"
#include "app/ScriptParser.h"
#include "app/StageProbe.h"

namespace app {

// Plays a parsed script on a started headless session, command by command.
//
// A failed expectation ends the run with ExpectationFailed and a message naming the script
// line and what was seen; so does a tap on something that is not there. A script that names
// a component type or field the game does not have is bad input. Once the game has quit or
// the frame limit is reached, the commands that need no frame (expect, ads, net, screenshot)
// still run and the script stops at the first that needs one.
class ScriptRunner {
public:
    ScriptRunner(HeadlessSession& session, std::string scriptName);

    // The component types the script names, checked against the registered types.
    [[nodiscard]] static std::optional<ScriptError> CheckTypes(
        const std::vector<ScriptCommand>& commands);

    RunResult Run(const std::vector<ScriptCommand>& commands);

private:
    enum class Step { Next, Stop };

    Step Execute(const ScriptCommand& c, RunResult& result);
    Step Tap(engine::Vector2 point);
    // The object a command's component field points at; null, with the run failed, if none.
    engine::GameObject* FieldObject(const ScriptCommand& c, RunResult& result) const;
    void Fail(const ScriptCommand& c, ExitStatus status, const std::string& what,
              RunResult& result) const;
    [[nodiscard]] std::string Where(const ScriptCommand& c) const;
    void ApplyRewardedOutcome();

    HeadlessSession& session_;
    std::string scriptName_;
    ScreenQuery screen_;
    StageProbe stage_;
    // The rewarded video's outcome once one is ready, and whether one is.
    services::RewardedOutcome rewardWhenReady_ = services::RewardedOutcome::Earned;
    bool rewardReady_ = true;
};

}  // namespace app
