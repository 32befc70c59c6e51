// A launch's decode policy as its run applies it: whether the first screen's pictures go to the
// worker, whether each frame waits for pictures still decoding, and that the end of the launch
// ends the policy, so that the next launch in the process waits again.

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/assets/TexturePreparer.h"
#include "engine/core/Backend.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Notes, in each frame it draws, whether a pending texture asked about now would wait.
class NotingBackend final : public Backend {
public:
    double BeginFrame(InputState&) override { return 1.0 / 60.0; }
    void Draw(World&) override { waits.push_back(TexturePreparer::waitsForDecodes()); }
    std::vector<bool> waits;
};

TEST(DecodePolicyTest, TheRunWaitsForDecodesWhereItsPolicySays) {
    struct Case {
        const char* what;
        DecodePolicy policy;
        bool firstScreenOnTheWorker;
        std::vector<bool> framesWait;
    };
    const Case cases[] = {
        {"headless: every frame waits", DecodePolicy::WaitAlways, false, {true, true, true}},
        {"window: the first frame waits, no later one",
         DecodePolicy::WaitFirstFrame,
         true,
         {true, false, false}},
        {"no frame waits", DecodePolicy::WaitNever, true, {false, false, false}},
    };
    testing::TempDir content;
    testing::TempDir::WriteFile(
        content / "Resources/Picture.png",
        Texture2D::FromPixels(64, 64, std::vector<std::uint8_t>(std::size_t{64} * 64 * 4, 200))
            ->EncodeToPNG());
    testing::TempDir::WriteFile(content / "Layouts/First.json", R"({"objects": [
        {"name": "Picture", "rect": {}, "components": [{"type": "Image", "sprite": "Picture"}]}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotingBackend backend;
        {
            RuntimeOptions options;
            options.contentDir = content.path();
            options.decodes = c.policy;
            Runtime runtime(backend, options);
            // Held, the worker keeps what it was handed in its queue.
            TexturePreparer::Hold(true);
            const bool started = runtime.Start("First");
            EXPECT_EQ(TexturePreparer::outstanding() > 0, c.firstScreenOnTheWorker)
                << "the first screen's picture on the worker";
            TexturePreparer::Hold(false);
            ASSERT_TRUE(started);
            for (std::size_t i = 0; i < c.framesWait.size(); ++i) {
                runtime.RunFrame();
            }
        }
        EXPECT_EQ(backend.waits, c.framesWait);
        EXPECT_EQ(TexturePreparer::policy(), DecodePolicy::WaitAlways)
            << "the end of the launch ends its policy";
        EXPECT_TRUE(TexturePreparer::waitsForDecodes());
    }
}

}  // namespace
}  // namespace engine
