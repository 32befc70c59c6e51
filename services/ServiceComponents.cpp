#include "services/ServiceComponents.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/localization/LocalizeStringEvent.h"

namespace services {

void RegisterComponents() {
    engine::TypeRegistry::AddComponent<LocalizeStringEvent>("LocalizeStringEvent");
}

}  // namespace services
