#include "app/ScriptRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Quoted.h"
#include "engine/reflect/TypeRegistry.h"
#include "services/ServiceHub.h"

namespace app {
namespace {

using K = ScriptCommandKind;

bool NamesType(K kind) {
    return kind == K::TapObject || kind == K::TapField || kind == K::ExpectActive ||
           kind == K::ExpectText;
}

using engine::Quoted;

void ChangeAdScript(const std::function<void(services::AdScript&)>& change) {
    services::AdSimulation& ads = services::ServiceHub::AdSimulation();
    services::AdScript script = ads.script();
    change(script);
    // Only a fill or an outcome changes: the times are the simulation's own, accepted already.
    static_cast<void>(ads.SetScript(script));
}

}  // namespace

ScriptRunner::ScriptRunner(HeadlessSession& session, std::string scriptName)
    : session_(session),
      scriptName_(std::move(scriptName)),
      screen_(session.driver()),
      stage_(session.driver()) {}

std::optional<ScriptError> ScriptRunner::CheckTypes(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        if (NamesType(c.kind) && engine::TypeRegistry::FindComponent(c.type) == nullptr) {
            return ScriptError{c.line, "no component type is called " + Quoted(c.type)};
        }
    }
    return std::nullopt;
}

std::string ScriptRunner::Where(const ScriptCommand& c) const {
    return scriptName_ + ":" + std::to_string(c.line) + ": " + c.source;
}

void ScriptRunner::Fail(const ScriptCommand& c, ExitStatus status, const std::string& what,
                        RunResult& result) const {
    result.status = status;
    result.message = Where(c) + ": " + what;
}

engine::GameObject* ScriptRunner::FieldObject(const ScriptCommand& c, RunResult& result) const {
    const ScreenQuery::FieldTarget target = screen_.Field(c.type, c.field);
    if (target.status == ScreenQuery::FieldTarget::Status::Found) {
        return target.object;
    }
    // A field the component does not have is a fault of the script, not of the game.
    Fail(c,
         target.status == ScreenQuery::FieldTarget::Status::UnknownField
             ? ExitStatus::BadInput
             : ExitStatus::ExpectationFailed,
         target.seen, result);
    return nullptr;
}

ScriptRunner::Step ScriptRunner::Tap(engine::Vector2 point) {
    return session_.Tap(point) ? Step::Next : Step::Stop;
}

void ScriptRunner::ApplyRewardedOutcome() {
    const services::RewardedOutcome outcome =
        rewardReady_ ? rewardWhenReady_ : services::RewardedOutcome::NoneReady;
    ChangeAdScript([outcome](services::AdScript& s) { s.rewardedOutcome = outcome; });
}

ScriptRunner::Step ScriptRunner::Execute(const ScriptCommand& c, RunResult& result) {
    switch (c.kind) {
        case K::Wait:
            return session_.RunSeconds(c.seconds) ? Step::Next : Step::Stop;
        case K::Frames:
            return session_.RunFrames(c.number) ? Step::Next : Step::Stop;
        case K::Tap:
            return Tap(c.point);
        case K::Press:
            if (session_.over()) {
                return Step::Stop;
            }
            session_.Press(c.point);
            return session_.RunFrame() ? Step::Next : Step::Stop;
        case K::Release:
            if (session_.over()) {
                return Step::Stop;
            }
            session_.Release();
            return session_.RunFrame() ? Step::Next : Step::Stop;
        case K::Back:
            if (session_.over()) {
                return Step::Stop;
            }
            session_.PressBack();
            return session_.RunFrame() ? Step::Next : Step::Stop;
        case K::TapObject: {
            if (session_.over()) {
                return Step::Stop;
            }
            std::string seen;
            engine::Component* found = screen_.Find(c.type, c.number, seen);
            if (found == nullptr) {
                Fail(c, ExitStatus::ExpectationFailed, seen, result);
                return Step::Stop;
            }
            return Tap(engine::HeadlessDriver::ScreenCenterOf(found->gameObject()));
        }
        case K::TapField: {
            if (session_.over()) {
                return Step::Stop;
            }
            const engine::GameObject* const object = FieldObject(c, result);
            if (object == nullptr) {
                return Step::Stop;
            }
            return Tap(engine::HeadlessDriver::ScreenCenterOf(*object));
        }
        case K::TapAnswer:
        case K::TapMiss: {
            if (session_.over()) {
                return Step::Stop;
            }
            std::string seen;
            const std::optional<engine::Vector2> point =
                c.kind == K::TapAnswer ? stage_.AnswerPoint(seen) : stage_.MissPoint(0, seen);
            if (!point) {
                Fail(c, ExitStatus::ExpectationFailed, seen, result);
                return Step::Stop;
            }
            return Tap(*point);
        }
        case K::AdsReady:
            rewardReady_ = c.flag;
            ApplyRewardedOutcome();
            return Step::Next;
        case K::AdsReward:
            if (c.reward == services::RewardedOutcome::NoneReady) {
                rewardReady_ = false;
            } else {
                rewardReady_ = true;
                rewardWhenReady_ = c.reward;
            }
            ApplyRewardedOutcome();
            return Step::Next;
        case K::AdsBanner:
            ChangeAdScript([fill = c.flag](services::AdScript& s) { s.bannerFill = fill; });
            return Step::Next;
        case K::AdsInterstitial:
            ChangeAdScript([fill = c.flag](services::AdScript& s) { s.interstitialFill = fill; });
            return Step::Next;
        case K::Net:
            engine::Application::ForceReachability(
                c.flag ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                       : engine::NetworkReachability::NotReachable);
            return Step::Next;
        case K::Screenshot:
            session_.Screenshot(c.name);
            return Step::Next;
        case K::ExpectScene: {
            const std::string scene = screen_.SceneName();
            if (scene != c.name) {
                Fail(c, ExitStatus::ExpectationFailed, "the screen is " + scene, result);
                return Step::Stop;
            }
            return Step::Next;
        }
        case K::ExpectPref: {
            // What a relaunch would read: the store file, not the changes kept in memory.
            const auto find = [&c](std::vector<engine::PrefEntry> entries) {
                std::optional<engine::PrefEntry> found;
                for (engine::PrefEntry& entry : entries) {
                    if (entry.key == c.name) {
                        found = std::move(entry);
                    }
                }
                return found;
            };
            const std::optional<engine::PrefEntry> stored = find(engine::PlayerPrefs::ListStored());
            const bool holds = c.absent ? !stored : stored && stored->value == c.text;
            if (!holds) {
                const auto describe = [](const std::optional<engine::PrefEntry>& entry) {
                    return entry ? Quoted(entry->value) + " (" +
                                       std::string(engine::PrefTypeName(entry->type)) + ")"
                                 : std::string("absent");
                };
                std::string seen = c.name + " is " + describe(stored);
                const std::optional<engine::PrefEntry> held = find(engine::PlayerPrefs::List());
                if (held != stored) {
                    seen += " in the store; this run holds " + describe(held) + ", not stored";
                }
                Fail(c, ExitStatus::ExpectationFailed, seen, result);
                return Step::Stop;
            }
            return Step::Next;
        }
        case K::ExpectActive:
        case K::ExpectText: {
            const engine::GameObject* const found = FieldObject(c, result);
            if (found == nullptr) {
                return Step::Stop;
            }
            const engine::GameObject& object = *found;
            if (c.kind == K::ExpectActive) {
                if (object.activeInHierarchy() != c.flag) {
                    Fail(c, ExitStatus::ExpectationFailed,
                         "the object " + Quoted(object.name()) + " is " +
                             (object.activeInHierarchy() ? "active" : "inactive"),
                         result);
                    return Step::Stop;
                }
                return Step::Next;
            }
            const std::string* text = ScreenQuery::TextOf(object);
            if (text == nullptr) {
                Fail(c, ExitStatus::ExpectationFailed,
                     "the object " + Quoted(object.name()) + " shows no text", result);
                return Step::Stop;
            }
            if (*text != c.text) {
                Fail(c, ExitStatus::ExpectationFailed, "the text is " + Quoted(*text), result);
                return Step::Stop;
            }
            return Step::Next;
        }
        case K::ExpectStage: {
            const std::int32_t stage = StageProbe::SelectedStage();
            if (stage != c.number) {
                Fail(c, ExitStatus::ExpectationFailed,
                     "the selected stage is " + std::to_string(stage), result);
                return Step::Stop;
            }
            return Step::Next;
        }
        case K::Quit:
            return Step::Stop;
    }
    return Step::Next;
}

RunResult ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    RunResult result;
    for (const ScriptCommand& c : commands) {
        if (Execute(c, result) == Step::Stop) {
            if (!result.ok()) {
                return result;
            }
            break;
        }
    }
    session_.Finish(session_.over() ? session_.NaturalEnd() : EndReason::Script);
    // A screenshot is written while the script goes on; one that could not be written fails
    // the run once it is over, as a run that could not do what it was asked.
    if (result.ok() && !session_.screenshotFailure().empty()) {
        result = {ExitStatus::Failure, session_.screenshotFailure()};
    }
    return result;
}

}  // namespace app
