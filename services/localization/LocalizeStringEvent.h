#pragma once

#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Field.h"
#include "services/localization/LocalizedStringReference.h"

namespace services {

// Pushes the text of one string-table entry to a target component (one implementing
// IStringReceiver) while enabled: when it is enabled, once the tables are ready, and after
// every change of the selected locale.
class LocalizeStringEvent : public engine::Component {
public:
    std::string _table;
    std::string _entry;
    engine::Ref<engine::Component> _target;

    static constexpr auto Fields() {
        return std::tuple{HM_FIELD(LocalizeStringEvent, _table),
                          HM_FIELD(LocalizeStringEvent, _entry),
                          HM_FIELD(LocalizeStringEvent, _target)};
    }

    [[nodiscard]] const LocalizedStringReference& StringReference() const { return reference_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Push(const std::string& text);
    void ReportOnce(const std::string& problem);

    LocalizedStringReference reference_;
    engine::EventToken token_;
    bool reported_ = false;
};

}  // namespace services
