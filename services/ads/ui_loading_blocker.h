// The touch-blocking overlay shown while an advert is fetched on demand: a
// dark layer with a turning busy indicator that fades in over 0.5 s and out
// over 0.5 s. It closes itself after 30 s of waiting, the moment the
// advertising manager fails the waiting request.
//
// Template "ui/UILoadingBlocker" (scenes/ad_windows.cpp): root with an opacity
// group and this component; children "Backdrop" (picture catching every
// touch) and "Spinner" (picture turned while open).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/opacity_group.h"

namespace VornNative::Ads {

class UILoadingBlocker : public eng::Component {
public:
    static constexpr float TimeOut = 30;

    eng::Ref<eng::ui::OpacityGroup> group;
    eng::Ref<eng::GameObject> spinner;
    float timer = 0;
    bool isOpen = false;

    void onCreate() override;
    void onUpdate() override;
    void Init();
    void Close();
};

}  // namespace VornNative::Ads
