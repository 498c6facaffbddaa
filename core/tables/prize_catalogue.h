// The nine real-world prizes and the chips each needs, indexed like
// SaveData::prizeChipNum. DataManager hands them out; the save record's fullness
// rule reads the first two limits.
#pragma once

#include <array>
#include <string_view>

namespace PrizeCatalogue {

inline constexpr std::size_t kCount = 9;

inline constexpr std::array<std::string_view, kCount> kNames = {
    "AirPods Pro", "Nintendo Switch", "Oculus Quest 2", "Surface Go", "Apple Watch Series 6",
    "iPad Air",    "Huawei P40 Pro",  "iPhone 12",      "MacBook Air"};

inline constexpr std::array<int, kCount> kChipsNeeded = {40, 50, 66, 80, 90, 99, 120, 166, 199};

}  // namespace PrizeCatalogue
