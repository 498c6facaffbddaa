// The simulated advert on screen: a full-screen layer above every window (its
// own surface, drawn last) that swallows every touch, with a countdown and a
// close button "CloseBtn". While it shows, the game under it stands still
// (time scale 0, restored on close; no application pause is raised). Closed
// before the countdown ends, the advert counts as not watched, so a rewarded
// one earns nothing. Headless it closes itself when the countdown ends.
//
// Template "ui/UIAdOverlay" (scenes/ad_windows.cpp): root with a Surface and
// this component; children "Backdrop" (picture), "Title" (label), "Countdown"
// (label), "CloseBtn" (button).
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/ui/label.h"
#include "engine/ui/push_button.h"
#include "services/ads/mediation_network.h"

namespace VornNative::Ads {

class UIAdOverlay : public eng::Component {
public:
    static constexpr const char* TemplatePath = "ui/UIAdOverlay";

    eng::Ref<eng::ui::Label> title;
    eng::Ref<eng::ui::Label> countdown;
    eng::Ref<eng::ui::PushButton> closeBtn;

    // Shows the advert for `seconds` of unscaled time; `closed` gets whether it was watched to the end.
    void Open(AdKind kind, double seconds, bool closeItself, std::function<void(bool watched)> closed);
    void Close();
    bool IsOpen() const { return open_; }
    double Remaining() const { return remaining_; }

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void refreshCountdown();
    std::function<void(bool)> closed_;
    AdKind kind_ = AdKind::Interstitial;
    double remaining_ = 0;
    bool open_ = false, closeItself_ = false;
    float savedTimeScale_ = 1;
};

}  // namespace VornNative::Ads
