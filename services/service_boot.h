// Starts the outside services in their launch order: advertising, the second
// analytics service, attribution, the app-open advert (load, then show once
// loaded), remote configuration, then analytics. None is waited for. The
// loading screen (LoadingUI) calls this once per launch, at its start.
#pragma once

namespace VornNative {

void StartServices();

}  // namespace VornNative
