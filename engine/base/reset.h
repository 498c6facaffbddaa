// Engine modules with process-wide state register a reset here; tests and the
// headless runner call resetAll() to start from a clean process state.
#pragma once

#include <functional>

namespace eng {
// Registers fn once per key (a module passes the address of a static).
void registerReset(const void* key, std::function<void()> fn);
// Runs every registered reset, newest first.
void resetAll();
}  // namespace eng
