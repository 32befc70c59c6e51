// Compiled by CTest, not into a test program: each FIELD_CASE must stop the build with the XML
// walkers' message; case 0 is the control that compiles.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "services/xml/XmlSerializer.h"

namespace {

struct Unnamed {
    std::int32_t value = 0;
    static constexpr auto Fields() { return std::tuple{HM_FIELD(Unnamed, value)}; }
};

struct Record {
#if FIELD_CASE == 0
    float value = 0.0f;
    std::shared_ptr<engine::Texture2D> ignored;  // ignored fields may be of any type
#elif FIELD_CASE == 1
    double value = 0.0;
#elif FIELD_CASE == 2
    std::vector<std::string> value;
#elif FIELD_CASE == 3
    std::shared_ptr<engine::Texture2D> value;
#elif FIELD_CASE == 4
    std::vector<Unnamed> value;
#elif FIELD_CASE == 5
    std::int64_t value = 0;
#endif

    static constexpr auto Fields() {
#if FIELD_CASE == 0
        return std::tuple{HM_FIELD(Record, value),
                          HM_FIELD_MARKED(Record, ignored, .xmlIgnore = true)};
#else
        return std::tuple{HM_FIELD(Record, value)};
#endif
    }
};

}  // namespace

HM_XML_RECORD(Record);

int main() {
    const std::string xml = services::XmlSerializer::Serialize(Record{});
    (void)services::XmlSerializer::Deserialize<Record>(xml);
    return xml.empty() ? 1 : 0;
}
