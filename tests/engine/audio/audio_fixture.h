// The null recording device on a clock the test moves by hand.
#pragma once

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/clip.h"

namespace audio_test {

class NullAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // The time source captures this fixture, so TearDown has to replace it before the object
        // goes away. It does so after shutdown, while the clock can still be read.
        eng::audio::setTimeSource([this] { return clock; });
        eng::audio::init(true);
    }
    void TearDown() override {
        eng::audio::shutdown();
        eng::audio::setTimeSource({});
    }
    void advance(double seconds) {
        // The clock moves first, so that update() already sees the new time.
        clock += seconds;
        eng::audio::update();
    }
    static eng::ClipPtr clip(const char* name, double seconds) { return eng::AudioClip::silence(name, seconds, 1000); }

    std::vector<eng::audio::Event> eventsOf(eng::audio::EventKind kind) const {
        std::vector<eng::audio::Event> out;
        for (const auto& e : eng::audio::recording())
            if (e.kind == kind) out.push_back(e);
        return out;
    }

    double clock = 100;
};

}  // namespace audio_test
