#pragma once

#include "engine/reflect/EnumNames.h"

namespace services {

// The outcome of the app-analytics SDK's dependency check; only Available lets it run.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

}  // namespace services

HM_ENUM_NAMES(services::DependencyStatus, "Available", "UnavailableDisabled", "UnavailableInvalid",
              "UnavailableMissing", "UnavailablePermission", "UnavailableUpdaterequired",
              "UnavailableUpdating", "UnavailableOther");
