// Calls received by stand-in classes (windows, arena parts and services that are not
// built yet), in order, so the tests of their callers can check them. A class stops
// recording once its full version replaces the stand-in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace StubCalls {

void Add(std::string call);
const std::vector<std::string>& All();
// How many recorded calls start with prefix ("UILevelDone.Init").
int Count(std::string_view prefix);
void Clear();

}  // namespace StubCalls
