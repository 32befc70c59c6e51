#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/BackKeyPanel.h"

namespace game {

// The licences layer of the settings panel: the open button shows the list of the third-party
// components this build ships (the summary at the head of the notices file that the build
// writes into the content), scrolled to its top; the close button hides it again. The file is
// read when the layer first opens; a copy of the game without it shows the UI text
// "LicencesMissing" and logs a warning.
class LicencesUI : public engine::Component, public BackKeyPanel {
public:
    // The line that ends the summary; the full licence texts follow it in the file.
    static constexpr std::string_view kSummaryEnd = "==== Full texts ====";

    engine::Ref<engine::GameObject> _licencesLayer;
    engine::Ref<engine::Button> _openButton;
    engine::Ref<engine::Button> _closeButton;
    // The text inside the scroll view's content, anchored to the content's top and stretched
    // across it; its height and the content's follow the text.
    engine::Ref<engine::RichText> _listText;
    engine::Ref<engine::RectTransform> _content;
    // The text resource (under Resources) that holds the notices.
    std::string _noticesName = "Notices";
    // Space above and below the text inside the content, in pixels.
    float _padding = 30.0f;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(LicencesUI, _licencesLayer), HM_FIELD(LicencesUI, _openButton),
                          HM_FIELD(LicencesUI, _closeButton),   HM_FIELD(LicencesUI, _listText),
                          HM_FIELD(LicencesUI, _content),       HM_FIELD(LicencesUI, _noticesName),
                          HM_FIELD(LicencesUI, _padding)};
    }

    // The part of a notices file that the layer shows: everything before the summary's end
    // line (the whole text when it has none), without trailing blank lines.
    [[nodiscard]] static std::string Summary(std::string_view notices);

    void OnClickOpenButton();
    void OnClickCloseButton();
    bool CloseOnBackKey() override;

protected:
    void Awake() override;

private:
    void FillList();

    bool filled_ = false;
};

}  // namespace game
