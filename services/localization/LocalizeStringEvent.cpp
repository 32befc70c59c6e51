#include "services/localization/LocalizeStringEvent.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "services/localization/IStringReceiver.h"

namespace services {

void LocalizeStringEvent::OnEnable() {
    if (_table.empty() || _entry.empty()) {
        ReportOnce("field \"" + std::string(_table.empty() ? "_table" : "_entry") +
                   "\" is empty, so no text is shown");
        return;
    }
    reference_.SetReference(_table, _entry);
    token_ = reference_.StringChanged.Subscribe([this](const std::string& text) { Push(text); });
}

void LocalizeStringEvent::OnDisable() {
    reference_.StringChanged.Unsubscribe(token_);
    token_ = {};
}

void LocalizeStringEvent::Push(const std::string& text) {
    engine::Component* target = _target.get();
    if (target == nullptr) {
        ReportOnce("field \"_target\" names no component, so \"" + _entry + "\" is not shown");
        return;
    }
    auto* receiver = dynamic_cast<IStringReceiver*>(target);
    if (receiver == nullptr) {
        const std::string_view type = engine::TypeRegistry::NameOf(*target);
        ReportOnce("field \"_target\" names a component" +
                   (type.empty() ? std::string() : ' ' + std::string(type)) +
                   " that does not take texts");
        return;
    }
    receiver->SetText(text);
}

void LocalizeStringEvent::ReportOnce(const std::string& problem) {
    if (reported_) {
        return;
    }
    reported_ = true;
    engine::Log::Error("LocalizeStringEvent on \"" + gameObject().Path() + "\": " + problem);
}

}  // namespace services
