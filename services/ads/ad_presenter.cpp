/*
 * Supplies the default presenter, which makes one advert overlay from its template when first
 * needed and reuses it for later adverts.
 */
#include "services/ads/ad_presenter.h"

#include "engine/scene/main_thread.h"
#include "engine/scene/templates.h"
#include "services/ads/ad_network_simulator.h"
#include "services/ads/ui_ad_overlay.h"

namespace VornNative::Ads {
namespace {

class OverlayPresenter : public IAdPresenter {
public:
    void Present(AdKind kind, double seconds, std::function<void(bool)> closed) override {
        // The Ref gives null once the overlay has been destroyed, and the next advert then builds
        // a new one.
        UIAdOverlay* overlay = overlay_.get();
        if (!overlay && eng::templates::has(UIAdOverlay::TemplatePath)) {
            eng::GameObject* go = eng::instantiate(eng::templates::get(UIAdOverlay::TemplatePath));
            if (go) {
                go->setPersistent();
                overlay = go->getComponent<UIAdOverlay>();
                overlay_ = eng::Ref<UIAdOverlay>(overlay);
            }
        }
        // Also reached when the template yields no object or one without the overlay component.
        // The advert then counts as watched, so a rewarded one can still pay out.
        if (!overlay) {
            // No overlay to show: the advert simply takes its time.
            eng::mainthread::post([closed = std::move(closed)] { closed(true); }, seconds);
            return;
        }
        overlay->Open(kind, seconds, AdOverlayClosesItself(), std::move(closed));
    }

private:
    eng::Ref<UIAdOverlay> overlay_;
};

}  // namespace

std::unique_ptr<IAdPresenter> MakeDefaultAdPresenter() { return std::make_unique<OverlayPresenter>(); }

}  // namespace VornNative::Ads
