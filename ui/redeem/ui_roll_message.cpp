#include "ui/redeem/ui_roll_message.h"

#include <array>
#include <cctype>

#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "framework/i18n/i18n.h"
#include "framework/utils/my_random.h"

namespace VornUtils {
namespace {

struct Prize {
    const char* text;
    int weight;
};
// The ticker's own spelling of the phone, unlike the prize catalogue's.
constexpr std::array<Prize, 6> kPrizes{{{"AirPods Pro", 20},
                                        {"Nintendo Switch", 20},
                                        {"Oculus Quest 2", 20},
                                        {"Surface Go", 20},
                                        {"iPone 12", 10},
                                        {"$300", 10}}};

constexpr float kScrollSeconds = 12;

char lowered(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

std::string UIRollMessage::CreateRandomCode() {
    std::string code;
    for (int i = 0; i < 4; ++i) code += lowered(str[eng::random::range(0, 36)]);
    return code;
}

std::string UIRollMessage::CreateRandomCodeFor3() {
    std::string tag;
    for (int i = 0; i < 3; ++i) tag += lowered(str[eng::random::range(10, 36)]);
    return tag;
}

std::string UIRollMessage::RandomPrize() {
    std::array<int, kPrizes.size()> weights{};
    for (size_t i = 0; i < kPrizes.size(); ++i) weights[i] = kPrizes[i].weight;
    const int i = MyRandom::Instance().WeightIndex(weights);
    return kPrizes[static_cast<size_t>(i < 0 ? 0 : i)].text;
}

std::string UIRollMessage::CreateLine() {
    std::string sentence = I18n::I18N::Instance().GetValue("@");
    sentence = replaceAll(sentence, "{0}", CreateRandomCodeFor3());
    sentence = replaceAll(sentence, "{1}", RandomPrize());
    sentence = replaceAll(sentence, "{2}", "3");
    return CreateRandomCode() + sentence;
}

void UIRollMessage::onStart() {
    if (!canvasGroup) canvasGroup = eng::Ref<eng::ui::OpacityGroup>(gameObject()->getComponent<eng::ui::OpacityGroup>());
    eng::startSequence(this, Cycle());
}

void UIRollMessage::place(eng::ui::Label* text) {
    if (!text) return;
    eng::tween::kill(text->transform());
    text->transform()->setLocalPosition({width, 0, 0});
}

void UIRollMessage::scroll(eng::ui::Label* text) {
    if (!text) return;
    text->setText(CreateLine());
    eng::tween::moveLocal(text->transform(), eng::Vec3{-width, 0, 0}, kScrollSeconds)
        .ease(eng::tween::Ease::Linear)
        .target(text->transform());
}

eng::Sequence UIRollMessage::Cycle() {
    for (;;) {
        if (!isShow) co_return;
        place(scrollText.get());
        co_await eng::wait(0.5);
        scroll(scrollText.get());
        co_await eng::wait(8);
        place(scrollText2.get());
        scroll(scrollText2.get());
        co_await eng::wait(10);
    }
}

}  // namespace VornUtils
