/*
 * Hands quit callbacks to the application, keeping its header out of the singleton templates.
 */
#include "framework/singletons/singleton_component.h"

#include "engine/app/application.h"

namespace VornUtils::detail {

void OnApplicationQuit(std::function<void()> fn) { eng::Application::get().onShutdown(std::move(fn)); }

}  // namespace VornUtils::detail
