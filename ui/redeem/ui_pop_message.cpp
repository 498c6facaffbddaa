#include "ui/redeem/ui_pop_message.h"

#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "framework/audio/audio_manager.h"
#include "framework/singletons/ui_manager.h"
#include "framework/widgets/ui_switch_child.h"

namespace VornUtils {
namespace {

constexpr float kPopIn = 0.5f, kHold = 1.0f, kRise = 1.0f, kFade = 0.8f, kRiseTo = 500;

eng::ui::Picture* backgroundOf(eng::GameObject* item) {
    eng::Transform* bg = item->transform()->childCount() > 0 ? item->transform()->child(0) : nullptr;
    return bg ? bg->gameObject()->getComponent<eng::ui::Picture>() : nullptr;
}

eng::ui::Label* textOf(eng::GameObject* item) {
    eng::Transform* bg = item->transform()->childCount() > 0 ? item->transform()->child(0) : nullptr;
    if (!bg) return nullptr;
    if (auto* l = bg->gameObject()->getComponentInChildren<eng::ui::Label>()) return l;
    return nullptr;
}

template <class V>
void fade(V* visual, eng::Object* owner, std::function<void()> done = {}) {
    eng::Ref<V> ref(visual);
    auto t = eng::tween::tweenFloat([ref] { return ref ? ref->color().a : 0.f; },
                                    [ref](float a) { if (ref) ref->setAlpha(a); }, 0, kFade)
                 .delay(kHold)
                 .target(owner);
    if (done) t.onComplete(std::move(done));
}

}  // namespace

void UIPopMessage::ShowMessage(const std::string& message) {
    UIManager* ui = UIManager::Instance.get();
    UIPopMessage* w = ui ? ui->GetWindow<UIPopMessage>() : nullptr;
    if (!w) {
        eng::log::warnf("UIPopMessage", "no message window to show '{}'", message);
        return;
    }
    w->Show(message);
}

void UIPopMessage::Show(const std::string& message) {
    transform()->setAsLastSibling();
    Audio::AudioManager::Instance().Play("message");
    OnPopMessage(message);
}

void UIPopMessage::OnPopMessage(const std::string& message) {
    transform()->setAsLastSibling();
    BhvEasyPool* pool = easyPool.get();
    eng::GameObject* item = pool ? pool->Get() : nullptr;
    if (!item) {
        eng::log::warn("UIPopMessage", "the message pool has no item to show");
        return;
    }
    item->setActive(true);
    eng::Transform* t = item->transform();
    t->setLocalPosition({1, 1, 1});
    if (auto* sw = item->getComponent<UISwitchChild>()) sw->index(0);
    eng::ui::Picture* bg = backgroundOf(item);
    eng::ui::Label* text = textOf(item);
    if (text) {
        text->setText(message);
        text->setColor(eng::Color::white());
    }
    if (bg) bg->setColor(eng::Color::white());
    t->setLocalScale({0, 1, 1});
    eng::Object* owner = item;
    eng::tween::scale(t, eng::Vec3{1, 1, 1}, kPopIn).ease(eng::tween::Ease::OutBack).target(owner);
    eng::tween::moveLocalY(t, kRiseTo, kRise).delay(kHold).ease(eng::tween::Ease::InOutSine).target(owner);
    if (bg) fade(bg, owner);
    eng::Ref<BhvEasyPool> poolRef = easyPool;
    eng::Ref<eng::GameObject> itemRef(item);
    auto giveBack = [poolRef, itemRef] {
        if (poolRef && itemRef) poolRef->Put(itemRef.get());
    };
    if (text) fade(text, owner, giveBack);
    else eng::tween::callAfter(kHold + kFade, giveBack).target(owner);
}

}  // namespace VornUtils
