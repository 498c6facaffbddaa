// The cycling colour of the top cubes: the targets' colour walks round the hue wheel
// (yellow, green, cyan, blue, magenta, red and back to yellow), one channel at a
// time at Speed per second. The cube ticks it every physics step; AudioRotate
// makes it also tick on its own every frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"

class RotateColorPalette : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> TargetObjList;  // objects whose material colour is set
    int index = 0;            // phase 0..5
    float Speed = 0.85f;      // channel change per second
    bool AudioRotate = false;
    float colorOffset = 1.0f; // the full channel value
    float R = 1.0f, G = 1.0f, B = 0.0f;

    std::string typeName() const override { return "RotateColorPalette"; }
    void onUpdate() override;

    // One step of the cycle by the current frame (or physics step) time.
    void Tick();
    // The same by an explicit time.
    void Tick(float seconds);
    eng::Color CurrentColor() const { return {R, G, B, 1.0f}; }
    // Gives the targets back the materials they shared before the cycle
    // painted them, hides again those it showed, and starts the cycle over: a pooled cube that stops
    // wearing the top label must not keep its last colour.
    void Rest();

private:
    void Advance(float d);
    void Paint();

    std::vector<std::pair<eng::Ref<eng::Renderer>, eng::MaterialPtr>> rest_;
    std::vector<eng::Ref<eng::GameObject>> shown_;
};
