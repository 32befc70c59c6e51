#include "services/localization/LocalizedStringReference.h"

#include "services/localization/LocalizationSettings.h"

namespace services {

engine::EventToken LocalizedStringReference::StringChangedEvent::Subscribe(Handler handler) {
    const bool deliverNow = !owner_.IsEmpty() && LocalizationSettings::IsInitialized();
    Handler first = deliverNow ? handler : Handler();
    const engine::EventToken token = Event::Subscribe(std::move(handler));
    if (deliverNow) {
        first(owner_.GetLocalizedString());
    }
    return token;
}

LocalizedStringReference::LocalizedStringReference() {
    refreshToken_ = LocalizationSettings::TextsChanged().Subscribe([this] { Deliver(); });
}

LocalizedStringReference::~LocalizedStringReference() {
    LocalizationSettings::TextsChanged().Unsubscribe(refreshToken_);
}

void LocalizedStringReference::SetReference(std::string tableName, std::string entryKey) {
    if (tableName == table_ && entryKey == entry_) {
        return;
    }
    table_ = std::move(tableName);
    entry_ = std::move(entryKey);
    if (LocalizationSettings::IsInitialized()) {
        Deliver();
    }
}

std::string LocalizedStringReference::GetLocalizedString() const {
    if (IsEmpty()) {
        return {};
    }
    return LocalizationSettings::GetLocalizedString(table_, entry_);
}

void LocalizedStringReference::Deliver() {
    if (!IsEmpty() && StringChanged.HasSubscribers()) {
        StringChanged.Raise(GetLocalizedString());
    }
}

}  // namespace services
