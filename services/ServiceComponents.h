#pragma once

namespace services {

// Registers the component types of the services with the type registry, so that layouts can
// name them: today the string-table text pusher ("LocalizeStringEvent"). Calling it again
// changes nothing.
void RegisterComponents();

}  // namespace services
