#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "services/ServiceHub.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace services::testing {

// Notes the frame of its latest Update and runs an optional action there, so that a test can
// make requests from inside the frame's update step.
class FrameProbe : public engine::Component {
public:
    std::uint64_t lastUpdateFrame = 0;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        lastUpdateFrame = engine::World::Current().frameCount();
        if (onUpdate) {
            onUpdate();
        }
    }
};

// Where and when a service's report reached the game.
struct Delivery {
    std::uint64_t frame = 0;
    bool insideFrame = false;
    bool mainThread = false;
    bool beforeUpdates = false;  // in the frame's report step, before any Update ran
};

// A running World on the headless backend with one empty screen holding a FrameProbe, the
// services reset to their defaults, and every service report collected. The frame step is
// 1/8 s, so that game times add up exactly. `temp_` is a fresh folder for the test's files.
class ServiceWorld : public engine::testing::WorldFixture {
protected:
    static constexpr double kStep = 0.125;

    void SetUp() override {
        ResetServices();
        backend_.SetStep(kStep);
        scenes_.Add("Empty",
                    [this](engine::Scene& scene, std::vector<engine::Component*>& dormant) {
                        engine::GameObject* o = engine::GameObject::CreateIn(
                            scene, "Probe", nullptr, std::make_unique<engine::Transform>());
                        auto probe = std::make_unique<FrameProbe>();
                        probe_ = probe.get();
                        o->AttachDormant(std::move(probe));
                        dormant.push_back(probe_);
                    });
        StartWorld("Empty");
    }

    // The reports' subscribers belong to the process, not to the run: the test's go with it.
    void TearDown() override {
        WorldFixture::TearDown();
        ServiceHub::OnReport.Clear();
    }

    // Fresh default services (as a launch starts with), their reports collected in `reports`.
    void ResetServices() {
        ServiceHub::InstallSimulated({});
        reports.clear();
        ServiceHub::OnReport.Unsubscribe(reportToken_);
        reportToken_ = ServiceHub::OnReport.Subscribe(
            [this](std::string_view, std::string_view text) { reports.emplace_back(text); });
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            insideFrame_ = true;
            world_->RunFrame();
            insideFrame_ = false;
        }
    }

    // Runs frames until `done` holds after one (at most `limit`); false if it never did.
    bool FramesUntil(const std::function<bool()>& done, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            Frames();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] Delivery Here() const {
        const std::uint64_t frame = world_->frameCount();
        return Delivery{frame, insideFrame_, std::this_thread::get_id() == mainThread_,
                        probe_->lastUpdateFrame < frame};
    }

    [[nodiscard]] std::uint64_t frame() const { return world_->frameCount(); }

    std::vector<std::string> reports;
    FrameProbe* probe_ = nullptr;
    engine::testing::TempDir temp_{"services"};

private:
    bool insideFrame_ = false;
    engine::EventToken reportToken_{};
    std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace services::testing
