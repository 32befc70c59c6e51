#include "app/ScreenshotWriter.h"

#include <system_error>

#include "engine/assets/PngFileWriter.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"

#ifdef HM_APP_HAS_SDL
#include "app/ServiceOverlay.h"
#include "backends/sdl/SoftwareRenderTarget.h"
#endif

namespace app {

#ifdef HM_APP_HAS_SDL

struct ScreenshotWriter::Drawing {
    engine::SoftwareRenderTarget target;
    ServiceOverlay overlay;
};

bool ScreenshotWriter::Available() {
    return true;
}

bool ScreenshotWriter::Save(engine::World& world, const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (ec) {
        Failed("Screenshot " + file.string() + " not written: the folder cannot be created (" +
               ec.message() + ")");
        return false;
    }
    if (!drawing_) {
        drawing_ = std::make_unique<Drawing>();
    }
    drawing_->overlay.Update();
    const std::shared_ptr<engine::Texture2D> picture =
        drawing_->target.Capture(world, &drawing_->overlay.state());
    if (picture == nullptr) {
        Failed("Screenshot " + file.string() + " not written: nothing was drawn");
        return false;
    }
    files_->Write(picture->width(), picture->height(), picture->pixels(),
                  engine::PngCodec::RowOrder::BottomFirst, file,
                  [this, file](const engine::Result<>& written) {
                      if (written) {
                          engine::Log::Info("Screenshot saved to " + file.string());
                      } else {
                          Failed("Screenshot " + written.error());
                      }
                  });
    return true;
}

#else

struct ScreenshotWriter::Drawing {};

bool ScreenshotWriter::Available() {
    return false;
}

bool ScreenshotWriter::Save(engine::World&, const std::filesystem::path& file) {
    engine::Log::Warning("screenshots need the SDL build: " + file.string() + " was not written");
    return false;
}

#endif

ScreenshotWriter::ScreenshotWriter() : files_(std::make_unique<engine::PngFileWriter>()) {}
ScreenshotWriter::~ScreenshotWriter() = default;

void ScreenshotWriter::Flush() {
    files_->Drain();
}

void ScreenshotWriter::Failed(const std::string& message) {
    engine::Log::Error(message);
    if (failure_.empty()) {
        failure_ = message;
    }
}

}  // namespace app
