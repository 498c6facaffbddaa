// The prize wheel: a turning glow, the rim with its lamps, the disc with its
// eight segments, the pointer at the top, the spin button (a video's worth)
// and the close button.
#include "scenes/prize_wheel_window.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_store.h"
#include "engine/base/log.h"
#include "engine/platform/resources.h"
#include "engine/scene/templates.h"
#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "framework/audio/audio_manager.h"
#include "framework/behaviours/bhv_sine.h"
#include "scenes/config_reader.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/wheel/ui_prize.h"

namespace cubemerge {

using namespace parts;
using L = PrizeWheelLayout;

namespace {

constexpr const char* kLogContext = "PrizeWheelWindow";
constexpr const char* kConfig = "config/prize_wheel";
constexpr int kLamps = 16;
constexpr int kRays = 12;
constexpr float kPi = 3.14159265358979f;

// The segments' pictures in order: chips of prizes 1, 2, 3 around the coins,
// nothing, then chips of prizes 4, 5, 6.
constexpr const char* kSegmentSprites[wheel::kSegments] = {"ui/prize_1", "ui/coin",    "ui/prize_2", "ui/prize_3",
                                                           "ui/icon_close", "ui/prize_4", "ui/prize_5", "ui/prize_6"};

// Eight whole numbers under key, or nothing (logged) when the key is there but unusable.
void readEight(const nlohmann::ordered_json& doc, const char* key, std::array<int, wheel::kSegments>& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array() || it->size() != out.size()) {
        eng::log::warnf(kLogContext, "{}: \"{}\" is not eight numbers; the default is kept", kConfig, key);
        return;
    }
    std::array<int, wheel::kSegments> read{};
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto& v = (*it)[i];
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000) {
            eng::log::warnf(kLogContext, "{}: \"{}\"[{}] is not a whole number from 0 to 1000000; the default is kept",
                            kConfig, key, i);
            return;
        }
        read[i] = v.get<int>();
    }
    out = read;
}

// A point on a circle of radius r, `degrees` clockwise from the top.
Vec2 onCircle(float r, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {r * std::sin(a), r * std::cos(a)};
}

eng::ui::RectNode* lampRing(Transform* parent, const std::string& name, Color tint) {
    eng::ui::RectNode* ring = make::node(parent, name);
    place(ring, {0.5f, 0.5f}, {0, 0}, {L::kRimSize, L::kRimSize});
    for (int i = 0; i < kLamps; ++i)
        image(ring->transform(), "Lamp" + std::to_string(i), "ui/wheel_light", {0.5f, 0.5f},
              onCircle(L::kLampRadius, 360.0f * static_cast<float>(i) / kLamps), {54, 54}, tint);
    return ring;
}

// The disc's eight segments: at a rest angle of 22.5° + 45° × s segment s
// stands under the pointer.
void disc(UIPrize* wnd, Transform* wheelNode) {
    eng::ui::RectNode* discNode = make::node(wheelNode, "content");
    place(discNode, {0.5f, 0.5f}, {0, 0}, {L::kDiscSize, L::kDiscSize});
    wnd->content = discNode->gameObject();
    for (int k = 0; k < wheel::kSegments; ++k) {
        // Segment k's middle stands 22.5° + 45° × k clockwise from the top.
        const float at = 22.5f + 45.0f * static_cast<float>(k);
        eng::ui::Picture* face = image(discNode->transform(), "Segment" + std::to_string(k), nullptr, {0.5f, 0.5f},
                                       onCircle(L::kSegmentRadius, at), {130, 130});
        face->setPreserveAspect(true);
        face->transform()->setLocalEulerAngles({0, 0, -at});
        // Between the picture and the hub, where the segment is narrowest: long
        // amounts (the coin bonus) shrink to its width.
        eng::ui::Label* amount = text(face->transform(), "Num", "0", 44, Color::white(), {0.5f, 0.5f}, {0, -100},
                                      {112, 56});
        amount->setFontStyle(eng::ui::FontStyle::Bold);
        amount->setWrap(false);
        amount->setBestFit(true);
        amount->setBestFitRange(24, 44);
        wnd->prizeArry.push_back(eng::ui::loadSprite(kSegmentSprites[k]));
    }
}

}  // namespace

eng::GameObject* buildPrizeWheel() {
    WindowLook look;
    look.contentSize = L::kPanel;
    WindowSkeleton w = buildWindowSkeleton("UIPrize", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UIPrize>();
    wnd->popAnimate = w.pop;
    Transform* c = w.content;

    float pulsePeriod = 1.2f, pulseMagnitude = 0.06f;
    if (auto doc = eng::resources::loadJson(kConfig); doc && doc->is_object()) {
        readEight(*doc, "amounts", wnd->numArry);
        readEight(*doc, "weights", wnd->probabArry);
        const ConfigReader reader(kLogContext, kConfig);
        const auto& pulseConfig = ConfigReader::section(*doc, "spin_pulse");
        reader.readFloat(pulseConfig, "period", pulsePeriod);
        reader.readFloat(pulseConfig, "magnitude", pulseMagnitude);
    } else {
        eng::log::warnf(kLogContext, "{} is missing or not an object; the segments show no amounts", kConfig);
    }

    text(c, "Title", "$wheel_title", 76, kInk, {0.5f, 1}, {0, -100}, {720, 110})->setFontStyle(
        eng::ui::FontStyle::Bold);

    eng::ui::RectNode* wheelNode = make::node(c, "Wheel");
    place(wheelNode, {0.5f, 0.5f}, L::kWheelCentre, {L::kRimSize, L::kRimSize});
    Transform* wt = wheelNode->transform();
    // Rays behind the wheel, turning slowly.
    eng::ui::RectNode* glow = make::node(wt, "lightIma");
    place(glow, {0.5f, 0.5f}, {0, 0}, {L::kRimSize, L::kRimSize});
    for (int i = 0; i < kRays; ++i) {
        auto* ray = image(glow->transform(), "Ray" + std::to_string(i), nullptr, {0.5f, 0.5f}, {0, 0}, {46, 940},
                          Color{1, 0.78f, 0.2f, 0.28f});
        ray->transform()->setLocalEulerAngles({0, 0, 180.0f * static_cast<float>(i) / kRays});
    }
    wnd->lightIma = glow->gameObject();
    image(wt, "Rim", "ui/wheel_light", {0.5f, 0.5f}, {0, 0}, {L::kRimSize, L::kRimSize});
    lampRing(wt, "LampsOff", Color{0.55f, 0.45f, 0.35f, 1});
    wnd->aniBg = lampRing(wt, "aniBg", Color::white())->gameObject();
    disc(wnd, wt);
    // The wheel picture is the disc's own look, under its segments; its
    // segment i spans the 45° clockwise from 45° × i off the top, as laid out above.
    auto* art = wnd->content->addComponent<eng::ui::Picture>();
    art->setSprite(eng::ui::loadSprite("ui/wheel"));
    art->raycastTarget = false;
    // Built turned to its start angle, as a spin starts.
    wnd->content->transform()->setLocalEulerAngles({0, 0, wheel::SpinProfile::kStartAngle});

    eng::ui::RectNode* centre = make::node(wt, "centerPos");
    place(centre, {0.5f, 0.5f}, {0, 0}, {10, 10});
    wnd->centerPos = centre->gameObject();
    eng::ui::RectNode* select = make::node(wt, "selectBg");
    place(select, {0.5f, 0.5f}, {0, 0}, {L::kDiscSize, L::kDiscSize});
    image(select->transform(), "Glow", "ui/wheel_light", {0.5f, 0.5f}, {0, L::kSegmentRadius}, {250, 250},
          Color{1, 1, 1, 0.55f});
    select->gameObject()->setActive(false);
    wnd->selectBg = select->gameObject();
    auto* marker = image(wt, "getAwardIma", "ui/icon_star", {0.5f, 0.5f}, {0, 0}, {84, 84}, kGold);
    wnd->getAwardIma = marker->gameObject();
    image(wt, "Pointer", "ui/wheel_pointer", {0.5f, 0.5f}, L::kPointer, L::kPointerSize);

    image(c, "Coin", "ui/coin", {0.5f, 0}, {-90, 330}, {80, 80});
    wnd->coinNumTex = text(c, "coinNumTex", "0", 60, kInk, {0.5f, 0}, {60, 330}, {240, 90});
    wnd->coinNumTex->setFontStyle(eng::ui::FontStyle::Bold);

    // A spin from this button always costs a video: it says so with the video icon.
    wnd->startBtn = iconTextButton(c, "startBtn", "$wheel_spin", "ui/button_green", "ui/icon_video", {0.5f, 0},
                                   L::kStartBtn, L::kStartBtnSize, 64);
    wnd->startBtnGreyOut = wnd->startBtn->gameObject()->addComponent<eng::ui::GreyOut>();
    wnd->startBtnGreyOut->setFactor(0);
    auto* pulse = wnd->startBtn->gameObject()->addComponent<VornUtils::BhvSine>();
    pulse->movement = VornUtils::Movement::scale;
    pulse->period = pulsePeriod;
    pulse->setMagnitude(pulseMagnitude);
    wnd->startBtnSine = pulse;
    wnd->closeBtn = button(c, "closeBtn", "", "ui/button_round", {1, 1}, L::kCloseBtn, L::kCloseBtnSize);
    image(wnd->closeBtn->transform(), "Icon", "ui/icon_close", {0.5f, 0.5f}, {0, 0}, {64, 64});

    auto* source = w.root->addComponent<eng::AudioSource>();
    source->emitter().setClip(eng::audio::loadClip(std::string(VornUtils::Audio::AudioManager::PATH_SE) +
                                                   UIPrize::kSpinClip));
    source->emitter().setLoop(true);
    wnd->roteteSouce = source;
    return w.root;
}

void RegisterPrizeWheel() { eng::templates::add(kPrizeWheelPath, buildPrizeWheel); }

}  // namespace cubemerge
