/*
 * Builds the settings window and connects its controls to two behaviours. UISetWnd receives
 * presses of the close and document buttons, while UISettingButton, on a holder that covers the
 * panel, is given the three switches and the language drop-down. The handlers hold checked
 * references, so an event that comes after its behaviour is gone does nothing. The window is
 * returned inactive.
 */
#include "scenes/settings_window.h"

#include <string>
#include <vector>

#include "engine/scene/templates.h"
#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "framework/i18n/language_code.h"
#include "framework/widgets/ui_frame_index.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/general/ui_set_wnd.h"
#include "ui/general/ui_setting_button.h"

namespace cubemerge {

using namespace parts;

namespace {

// Shared by all the switch rows, so the icons, captions and toggles line up in columns. kRowLeft
// is the margin at both sides of the panel.
constexpr float kRowLeft = 90, kIcon = 110, kCaptionWidth = 420;

// Carries a row's two changing parts to the builder, which passes them on to UISettingButton; the
// objects themselves belong to the scene tree.
struct SwitchRow {
    eng::ui::PushButton* toggle = nullptr;
    eng::ui::Picture* icon = nullptr;
};

// An icon that greys out, its caption, and a toggle showing toggle_on (frame 0) or toggle_off (frame 1).
SwitchRow switchRow(Transform* c, const std::string& name, const char* icon, const std::string& caption, float y) {
    SwitchRow row;
    // The icon on a coloured disc, so the whole badge greyed out (its switch off) reads at a glance.
    row.icon = image(c, name + "Icon", "ui/button_round", {0, 1}, {kRowLeft + kIcon / 2, y}, {kIcon, kIcon});
    image(row.icon->transform(), "Glyph", icon, {0.5f, 0.5f}, {0, 0}, {72, 72})->raycastTarget = false;
    // Starts at 0, the coloured look, to match the toggle's first picture, toggle_on.
    eng::ui::setGreyOut(row.icon->gameObject(), 0);
    // Positions are centres, so half the width is added: 90 + 110 + 30 + 210 = 440. The box then
    // starts at 230, which is 30 to the right of the icon.
    auto* label = text(c, name + "Caption", caption, 48, kInk, {0, 1}, {kRowLeft + kIcon + 30 + kCaptionWidth / 2, y},
                       {kCaptionWidth, 100});
    label->setAlignment(eng::ui::TextAnchor::MiddleLeft);
    row.toggle = make::button(c, name, "", eng::ui::loadSprite("ui/toggle_on"));
    // Measured from the right edge: the centre is at -180 and half the width is 90, so the toggle
    // ends 90 from the edge, the same margin as the icon has on the left.
    place(row.toggle, {1, 1}, {-kRowLeft - 90, y}, {180, 96});
    // The sprite alone tells the state, so the button's empty caption is switched off.
    if (eng::Transform* t = row.toggle->transform()->find("Text")) t->gameObject()->setActive(false);
    auto* frames = row.toggle->gameObject()->addComponent<VornUtils::UIFrameIndex>();
    frames->lockedSize = true;
    frames->SetSprites({eng::ui::loadSprite("ui/toggle_on"), eng::ui::loadSprite("ui/toggle_off")});
    return row;
}

}  // namespace

eng::GameObject* buildSetWnd() {
    WindowLook look;
    look.contentSize = {900, 1320};
    WindowSkeleton w = buildWindowSkeleton("UISetWnd", look);
    closeByCode(w);
    // Done before UISetWnd is added, so the behaviour joins an inactive object and its fields can
    // be filled afterwards.
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UISetWnd>();
    wnd->_uipopAnimate = w.pop;
    Transform* c = w.content;
    eng::Ref<UISetWnd> ref(wnd);
    // One handler serves the close button and both document buttons. The pressed object is all
    // that OnClickBtn receives, so it is what tells the buttons apart. The button is returned so
    // that the call can wrap its creation.
    auto bind = [ref](eng::ui::PushButton* b) {
        b->addClickHandler([ref](eng::GameObject& pressed) { if (UISetWnd* x = ref.get()) x->OnClickBtn(&pressed); });
        return b;
    };

    text(c, "Title", "$settings_title", 72, kInk, {0.5f, 1}, {0, -110}, {640, 120})
        ->setFontStyle(eng::ui::FontStyle::Bold);
    auto* close = bind(make::button(c, "Close_Btn", "", eng::ui::loadSprite("ui/button_round")));
    place(close, {1, 1}, {-80, -80}, {110, 110});
    if (eng::Transform* t = close->transform()->find("Text")) t->gameObject()->setActive(false);
    // Takes no raycasts, so a press on the cross reaches the round button beneath.
    make::picture(close->transform(), "Icon", eng::ui::loadSprite("ui/icon_close"))->raycastTarget = false;
    place(close->transform()->find("Icon")->gameObject()->getComponent<eng::ui::Picture>(), {0.5f, 0.5f}, {0, 0},
          {64, 64});

    eng::ui::RectNode* holder = make::node(c, "Settings");
    // The holder covers the whole panel, so anchors and offsets inside it work as they would
    // directly under "Content".
    holder->stretchToParent();
    auto* settings = holder->gameObject()->addComponent<UISettingButton>();
    Transform* h = holder->transform();
    // The drop-down first: its list opens downward over the switches and stays on screen.
    const SwitchRow music = switchRow(h, "Music", "ui/icon_music", "$settings_music", -480);
    const SwitchRow sound = switchRow(h, "Sound", "ui/icon_sound", "$settings_sound", -630);
    const SwitchRow vibration = switchRow(h, "Vibration", "ui/icon_vibration", "$settings_vibration", -780);
    settings->mToggleMusic = music.toggle;
    settings->musicImage = music.icon;
    settings->mToggleSound = sound.toggle;
    settings->soundImage = sound.icon;
    settings->mToggleVibration = vibration.toggle;
    settings->VibrationImage = vibration.icon;

    // Each language named in its own script, in menu order.
    std::vector<std::string> names;
    // The names keep the order of kOfferedLanguages, so the index given to OnChanged counts in
    // that table; sorting the names here would pick the wrong language.
    for (const auto& lang : VornUtils::I18n::kOfferedLanguages) names.emplace_back(lang.nativeName);
    eng::ui::ChoiceBox* box = make::choiceBox(h, "Dropdown", names, eng::ui::loadSprite("ui/dropdown"), 44);
    // Centred 300 below the top, above the first switch at 480, though created after the switches
    // so that it is drawn over them.
    place(box, {0.5f, 1}, {0, -300}, {720, 110});
    // The box's picture draws its own arrow.
    if (eng::Transform* arrow = box->transform()->find("Arrow")) arrow->gameObject()->setActive(false);
    box->style.itemHeight = 72;
    // Room for eleven rows of 72 and 16 more, 808 in all. Opening from the box's lower edge, 355
    // below the panel's top, the list would end at 1163, inside the panel's 1320.
    box->style.maxListHeight = 11 * 72 + 16;
    settings->dropdown = box;
    eng::Ref<UISettingButton> sref(settings);
    box->addChangeHandler([sref](int index) { if (UISettingButton* s = sref.get()) s->OnChanged(index); });

    // One above the other: "Конфиденциальность" and "Nutzungsbedingungen" need the width.
    bind(button(c, "Privacy", "$doc_privacy", "ui/button_blue", {0.5f, 0}, {0, 300}, {640, 110}, 40));
    // The two buttons are 140 apart and 110 high, which leaves 30 between them.
    bind(button(c, "TermOfUse", "$doc_terms", "ui/button_blue", {0.5f, 0}, {0, 160}, {640, 110}, 40));
    return w.root;
}

void RegisterSettingsWindow() { eng::templates::add(kSettingsWindowPath, buildSetWnd); }

}  // namespace cubemerge
