// Puts a simulated advert on screen and reports when it is gone. The default
// presenter uses the full-screen advert overlay when a template for it exists,
// and otherwise (bare tests) just waits the advert's time on screen.
#pragma once

#include <functional>
#include <memory>

#include "services/ads/mediation_network.h"

namespace VornNative::Ads {

class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    // Shows an advert of `kind` for `seconds` (its countdown); `closed`
    // receives whether it was watched to the end.
    virtual void Present(AdKind kind, double seconds, std::function<void(bool watched)> closed) = 0;
};

std::unique_ptr<IAdPresenter> MakeDefaultAdPresenter();

}  // namespace VornNative::Ads
