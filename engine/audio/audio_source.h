// An audio emitter as a scene component: the emitter is named after the
// object and stops when the component is destroyed.
#pragma once

#include "engine/audio/emitter.h"
#include "engine/scene/component.h"

namespace eng {

class AudioSource : public Component {
public:
    std::string typeName() const override { return "AudioSource"; }
    AudioEmitter& emitter() { return emitter_; }

protected:
    void onCreate() override;

private:
    AudioEmitter emitter_;
};

}  // namespace eng
