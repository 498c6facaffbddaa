#include "scenes/sample_reward_window.h"

#include "engine/scene/gameobject.h"
#include "engine/ui/ui.h"
#include "framework/i18n/i18n_text.h"

namespace cubemerge {

namespace {

using VornUtils::I18n::I18NText;

struct LabelSpec {
    const char* name;
    const char* key;
    float y, width, height;
    int size;
};

constexpr LabelSpec kTitle{"Title", "$rewards_title", 330, 720, 110, 72};
constexpr LabelSpec kLevel{"Level", "$level_n", 220, 560, 70, 44};
constexpr LabelSpec kCoins{"Coins", "$coins", 120, 420, 64, 40};
constexpr LabelSpec kGreat{"Great", "$great", 10, 620, 96, 60};
constexpr LabelSpec kToast{"Toast", "$got_coins", -260, 860, 64, 36};

eng::ui::Label* localisedLabel(eng::Transform* parent, const LabelSpec& spec, std::vector<std::string> params) {
    eng::ui::Label* l = eng::ui::make::label(parent, spec.name, spec.key, spec.size);
    l->setAlignment(eng::ui::TextAnchor::MiddleCenter);
    l->setWrap(false);
    eng::ui::RectNode* n = l->rectNode();
    n->setSize({spec.width, spec.height});
    n->setAnchoredPosition({0, spec.y});
    eng::GameObject* go = l->gameObject();
    const bool active = go->activeSelf();
    go->setActive(false);
    go->addComponent<I18NText>()->_params = std::move(params);
    go->setActive(active);
    return l;
}

}  // namespace

eng::Transform* BuildSampleRewardWindow(eng::Transform* parent, const std::string& level, const std::string& coins) {
    eng::ui::RectNode* root = eng::ui::make::node(parent, "SampleRewardWnd");
    root->setSize({900, 900});
    eng::Transform* t = root->transform();
    localisedLabel(t, kTitle, {});
    localisedLabel(t, kLevel, {level});
    localisedLabel(t, kCoins, {});
    localisedLabel(t, kGreat, {});
    localisedLabel(t, kToast, {coins});
    eng::ui::PushButton* button = eng::ui::make::button(t, "CollectBtn", "$collect");
    auto* buttonRect = button->gameObject()->getComponent<eng::ui::RectNode>();
    buttonRect->setSize({360, 110});
    buttonRect->setAnchoredPosition({0, -120});
    if (eng::Transform* caption = button->transform()->find("Text")) {
        eng::GameObject* go = caption->gameObject();
        if (auto* l = go->getComponent<eng::ui::Label>()) {
            l->setFontSize(44);
            l->setWrap(false);
        }
        go->setActive(false);
        go->addComponent<I18NText>();
        go->setActive(true);
    }
    return t;
}

}  // namespace cubemerge
