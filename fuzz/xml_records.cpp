// The XML reader: the translators' UI-text and stage-text files from arbitrary text, read the
// way the import reads them (strict) and the way the game reads its own exports (lenient). A
// bad file must end in an XmlError, nothing else.
#include <cstdint>
#include <string_view>

#include "game/Localization/XmlLocalization/UILocalizationData.h"
#include "game/Localization/XmlLocalization/XmlPack.h"
#include "game/Localization/XmlLocalization/XmlRecordNames.h"
#include "services/xml/XmlError.h"
#include "services/xml/XmlSerializer.h"

namespace {

template <class T>
void Read(std::string_view text, services::XmlReadMode mode) {
    try {
        const T record = services::XmlSerializer::Deserialize<T>(text, mode);
        // What was read must write out again.
        (void)services::XmlSerializer::Serialize(record);
    } catch (const services::XmlError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto mode : {services::XmlReadMode::Strict, services::XmlReadMode::Lenient}) {
        Read<game::UILocalizationData>(text, mode);
        Read<game::XmlPack>(text, mode);
    }
    return 0;
}
