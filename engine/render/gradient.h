// A colour ramp over [0, 1]: keys sorted by time, linear in between, the end
// keys held beyond them. No keys: white.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/math.h"

namespace eng {

struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;

    Gradient() = default;
    Gradient(Color from, Color to) : keys{{0, from}, {1, to}} {}

    Color evaluate(float t) const {
        if (keys.empty()) return Color::white();
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            if (t <= b.time) {
                float span = b.time - a.time;
                return Color::lerpUnclamped(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
            }
        }
        return keys.back().color;
    }
};

}  // namespace eng
