// The slot machine: the machine picture with three clipped reels over its
// windows, lamps around it, the idle and rolling looks on its bottom bar, and
// the roll and close buttons. Numbers are surface units at the 1080 x 1920
// reference; the machine picture is drawn at twice its own size.
#include "scenes/slots_window.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_store.h"
#include "engine/ui/builders.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/sprite.h"
#include "framework/widgets/ui_display_list.h"
#include "framework/widgets/ui_switch_child.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/slots/ui_icon_scroll.h"
#include "ui/rewards/slots/ui_slots_wnd.h"

namespace cubemerge {

using namespace parts;

namespace {

// The machine picture at twice its size: its three windows, 240 x 400, sit
// 272 apart, 20 below its centre.
constexpr Vec2 kMachineSize{960, 800};
constexpr float kMachineY = 120;
constexpr float kReelGap = 272;
constexpr float kReelY = -20;
constexpr Vec2 kReelSize{240, 400};
constexpr float kCell = 180;
constexpr float kIconSide = 150;
constexpr Vec2 kRollButtonAt{0, 190};
constexpr Vec2 kRollButtonSize{520, 150};

// The strip, in reel order: icons 0-3 are the prizes of outcomes 1-4 (coins,
// then the chips of prizes 4, 5 and 6); 4 shows on a no-win; the rest only fly by.
constexpr std::array<const char*, 7> kStrip{"ui/coin",       "ui/prize_4",   "ui/prize_5", "ui/prize_6",
                                            "ui/slot_seven", "ui/slot_cherry", "ui/slot_bar"};

// Every icon drawn at one size: the picture rasterised at twice its own and
// its native size set to the cell's icon side.
eng::ui::SpritePtr iconSprite(const char* path) {
    eng::ui::SpritePtr base = eng::ui::loadSprite(path, 2);
    if (!base || base->pixels.width <= 0) return base;
    auto icon = std::make_shared<eng::ui::Sprite>(*base);
    icon->pixelsPerUnit = base->pixels.width / kIconSide;
    return icon;
}

UIIconScroll* reel(Transform* machine, const std::string& name, float x, const std::vector<eng::ui::SpritePtr>& strip) {
    eng::ui::RectNode* node = make::node(machine, name);
    place(node, {0.5f, 0.5f}, {x, kReelY}, kReelSize);
    auto* back = image(node->transform(), "Strip", "ui/slot_reel", {0.5f, 0.5f}, {0, 0}, kReelSize);
    back->setMode(eng::ui::PictureMode::Sliced);
    eng::ui::RectNode* window = make::node(node->transform(), "Window");
    window->stretchToParent();
    window->gameObject()->addComponent<eng::ui::RectClip>();
    eng::ui::RectNode* cells = make::node(window->transform(), "layout");
    place(cells, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* scroll = node->gameObject()->addComponent<UIIconScroll>();
    for (int j = 0; j < 3; ++j)
        image(cells->transform(), std::to_string(j), nullptr, {0.5f, 0.5f}, {0, 0}, {kIconSide, kIconSide});
    scroll->sprites = strip;
    scroll->layout = cells->gameObject();
    scroll->size = kCell;
    scroll->showtype = UIIconScroll::SHOWTYPE::SHOW_3;
    scroll->scrollSpeed = 0;
    scroll->Init(0, UIIconScroll::DIRECTION::DOWN);
    scroll->ForceSetPosition(0, 0);
    // The gold frame over the reel shades its ends.
    image(node->transform(), "Frame", "ui/slot_frame", {0.5f, 0.5f}, {0, 0}, {kReelSize.x + 16, kReelSize.y + 16});
    return scroll;
}

// Bulbs: a dim one at every place, and over them the lit groups 0-3 (the top
// row, the left and right columns, the bottom row).
VornUtils::UIDisplayList* lamps(Transform* machine) {
    std::array<std::vector<Vec2>, 4> groups;
    for (int i = 0; i < 9; ++i) groups[0].push_back({-400.0f + 100.0f * static_cast<float>(i), 212});
    for (int i = 0; i < 5; ++i) {
        const float y = 150.0f - 92.0f * static_cast<float>(i);
        groups[1].push_back({-428, y});
        groups[2].push_back({428, y});
    }
    for (int i = 0; i < 9; ++i) groups[3].push_back({-400.0f + 100.0f * static_cast<float>(i), -384});
    eng::ui::RectNode* dim = make::node(machine, "LampBase");
    dim->stretchToParent();
    eng::ui::RectNode* lit = make::node(machine, "lightList");
    lit->stretchToParent();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        eng::ui::RectNode* group = make::node(lit->transform(), "Lamps" + std::to_string(g));
        group->stretchToParent();
        for (const Vec2 at : groups[g]) {
            image(dim->transform(), "Bulb", "ui/wheel_light", {0.5f, 0.5f}, at, {44, 44}, Color{0.45f, 0.42f, 0.4f, 1});
            image(group->transform(), "Lit", "ui/wheel_light", {0.5f, 0.5f}, at, {52, 52});
        }
    }
    auto* list = lit->gameObject()->addComponent<VornUtils::UIDisplayList>();
    list->SetDisplay(std::vector<int>{});
    return list;
}

VornUtils::UISwitchChild* looks(Transform* machine) {
    eng::ui::RectNode* node = make::node(machine, "Looks");
    place(node, {0.5f, 0.5f}, {0, -300}, {760, 70});
    auto* sw = node->gameObject()->addComponent<VornUtils::UISwitchChild>();
    text(node->transform(), "Idle", "$slots_idle", 44, Color::white(), {0.5f, 0.5f}, {0, 0}, {760, 70});
    text(node->transform(), "Rolling", "$slots_rolling", 44, kGold, {0.5f, 0.5f}, {0, 0}, {760, 70});
    sw->index(0);
    return sw;
}

}  // namespace

eng::GameObject* buildSlotsWindow() {
    WindowLook look;
    look.contentSize = {1000, 1340};
    WindowSkeleton w = buildWindowSkeleton("UISlotsWnd", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UISlotsWnd>();
    wnd->uIPopAnimate = w.pop;
    Transform* c = w.content;

    text(c, "Title", "$slots_title", 72, kInk, {0.5f, 1}, {0, -78}, {640, 110});

    eng::ui::RectNode* machineNode = make::node(c, "Machine");
    place(machineNode, {0.5f, 0.5f}, {0, kMachineY}, kMachineSize);
    Transform* machine = machineNode->transform();
    image(machine, "Cabinet", "ui/slot_machine", {0.5f, 0.5f}, {0, 0}, kMachineSize);
    std::vector<eng::ui::SpritePtr> strip;
    for (const char* path : kStrip) strip.push_back(iconSprite(path));
    wnd->scroll_L = reel(machine, "scroll_L", -kReelGap, strip);
    wnd->scroll_C = reel(machine, "scroll_C", 0, strip);
    wnd->scroll_R = reel(machine, "scroll_R", kReelGap, strip);
    // The middle line the reels stop on.
    image(machine, "PayLine", nullptr, {0.5f, 0.5f}, {0, kReelY}, {900, 6}, Color{0.9f, 0.15f, 0.2f, 0.55f});
    wnd->lightList = lamps(machine);
    wnd->switchChild = looks(machine);

    eng::Ref<UISlotsWnd> ref(wnd);
    auto* start = button(c, "startBtn", "$slots_spin", "ui/button_green", {0.5f, 0}, kRollButtonAt, kRollButtonSize, 60);
    start->addClickHandler([ref] { if (UISlotsWnd* x = ref.get()) x->OnClickRoll(false); });
    wnd->startBtn = start->gameObject();
    auto* again = iconTextButton(c, "AdBtnObj", "$slots_spin_video", "ui/button_orange", "ui/icon_video", {0.5f, 0},
                                 kRollButtonAt, kRollButtonSize, 56);
    again->addClickHandler([ref] { if (UISlotsWnd* x = ref.get()) x->OnClickRoll(true); });
    again->gameObject()->setActive(false);
    wnd->AdBtnObj = again->gameObject();

    auto* close = iconButton(c, "CloseBtn", "ui/icon_close", {1, 1}, {-95, -95}, true);
    close->addClickHandler([ref](eng::GameObject& pressed) { if (UISlotsWnd* x = ref.get()) x->OnClickClose(&pressed); });

    eng::ui::RectNode* loopNode = make::node(w.root->transform(), "rotateLoopAs");
    auto* loop = loopNode->gameObject()->addComponent<eng::AudioSource>();
    loop->emitter().setClip(eng::audio::loadClip("audio/se/slots_reel_loop"));
    loop->emitter().setLoop(true);
    wnd->rotateLoopAs = loop;
    return w.root;
}

}  // namespace cubemerge
