// The scratch ticket: the card with its cells, the cover that is scratched,
// the lock with its unlock button, the percentage and the hint finger.
#include "scenes/ticket_window.h"

#include <string>
#include <vector>

#include "engine/ui/builders.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/sprite.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/rewards/ticket/scratch_bonus.h"
#include "ui/rewards/ticket/scratch_painter.h"
#include "ui/rewards/ticket/ui_ticket.h"

namespace cubemerge {

using namespace parts;
using namespace ticket_layout;

namespace {

// The cover's look: its own picture (not an atlas room), nine-sliced into the paint layer.
eng::ui::SpritePtr coverArt() {
    // The atlas sprite is loaded for its border alone, while the pixels come from the separate
    // texture. Without that texture the result is null; without the atlas sprite the border falls
    // back to the default one.
    eng::ui::SpritePtr atlas = eng::ui::loadSprite("ui/scratch_cover");
    eng::TexturePtr own = eng::ui::loadPictureTexture("ui/scratch_cover");
    if (!own) return nullptr;
    return eng::ui::makeSprite(own, atlas ? atlas->border : eng::ui::SpriteBorder{}, "ui/scratch_cover");
}

// The position in this list is the picture's number: 0 to 8 are the prizes, 9 is the coin and 10
// is "nothing". Adding or reordering entries shifts those numbers for whoever indexes prizeArry.
std::vector<eng::ui::SpritePtr> prizePictures() {
    std::vector<eng::ui::SpritePtr> pictures;
    for (int i = 0; i < 9; ++i) pictures.push_back(eng::ui::loadSprite("ui/prize_" + std::to_string(i)));
    pictures.push_back(eng::ui::loadSprite("ui/coin"));
    // "Nothing": a grey star.
    eng::ui::SpritePtr star = eng::ui::loadSprite("ui/icon_star");
    // A missing star still adds a null entry, so the list keeps its eleven places.
    pictures.push_back(star ? eng::ui::greyscaleSprite(star) : nullptr);
    return pictures;
}

// Each cell holds Holder, then Icon, then Num, so the amount moves with its icon; the Win star
// hangs on the cell itself. These objects are reached through IconGrid and not through fields, so
// their names and nesting matter to code that looks them up.
void cells(UITicket* wnd, Transform* card) {
    eng::ui::RectNode* grid = make::node(card, "IconGrid");
    // The grid is a child of the card, so the card's own offset is taken off: kCoverY is 25.5 and
    // kCardY 110, which puts the grid 84.5 below the card's centre.
    place(grid, {0.5f, 0.5f}, {0, kCoverY - kCardY}, {kTargetSize, kTargetSize});
    for (int i = 0; i < UITicket::kCells; ++i) {
        // Integer division gives rows from the top and the remainder gives columns from the left.
        // Cell 5 has column 2 and row 1, so it lands at x = 232, y = 0. The outer cells end at 232
        // + 105 = 337, exactly half of kTargetSize.
        const float x = static_cast<float>(i % 3 - 1) * kCellStep, y = static_cast<float>(1 - i / 3) * kCellStep;
        auto* cell = image(grid->transform(), "Cell" + std::to_string(i), "ui/scratch_cell", {0.5f, 0.5f}, {x, y},
                           {kCellSize, kCellSize});
        eng::ui::RectNode* holder = make::node(cell->transform(), "Holder");
        place(holder, {0.5f, 0.5f}, {0, 10}, {kCellSize, kCellSize});
        auto* icon = image(holder->transform(), "Icon", "ui/coin", {0.5f, 0.5f}, {0, 0}, {150, 150});
        auto* amount = text(icon->transform(), "Num", "", 48, kInk, {0.5f, 0}, {0, -8}, {kCellSize, 60});
        amount->setFontStyle(eng::ui::FontStyle::Bold);
        auto* light = image(cell->transform(), "Win", "ui/icon_star", {1, 1}, {-26, -26}, {64, 64}, kGold);
        light->gameObject()->setActive(false);
    }
    wnd->IconGrid = grid->gameObject();
}

// Creates the scratch area, the painted cover and the finger's waypoints around one shared centre,
// and links ScratchBonus, ScratchPainter and the ticket to each other. It sets wnd->bonus, which
// buildTicket uses afterwards.
void cover(UITicket* wnd, Transform* card) {
    const Vec2 at{0, kCoverY - kCardY};
    eng::ui::RectNode* area = make::node(card, "ScratchArea");
    // The area is 674 square inside a cover of 728 x 767, so a margin of 27 at the sides and 46.5
    // above and below lies outside it.
    place(area, {0.5f, 0.5f}, at, {kTargetSize, kTargetSize});
    auto* bonus = area->gameObject()->addComponent<ScratchBonus>();
    wnd->bonus = bonus;

    eng::ui::RawPicture* raw = make::rawPicture(card, "StratchCover");
    place(raw, {0.5f, 0.5f}, at, {kCoverWidth, kCoverHeight});
    auto* painter = raw->gameObject()->addComponent<ScratchPainter>();
    painter->StratchCover = raw->rectNode();
    painter->RawImage = raw;
    painter->coverArt = coverArt();
    painter->uITicket = wnd;
    bonus->coverRect = raw->rectNode();
    wnd->scratchPainter = painter;

    // The hint finger rubs a zigzag over the cover.
    eng::ui::RectNode* waypoints = make::node(card, "posGrid");
    place(waypoints, {0.5f, 0.5f}, at, {kCoverWidth, kCoverHeight});
    // Offsets from the cover's centre, running from top to bottom with the sides alternating. They
    // stay within the cover's half size of 364 x 383.5, so a change of the cover's size has to be
    // checked against them.
    const Vec2 path[6] = {{-220, 220}, {220, 150}, {-220, 40}, {220, -40}, {-220, -150}, {220, -220}};
    for (int i = 0; i < 6; ++i) {
        eng::ui::RectNode* p = make::node(waypoints->transform(), "Pos" + std::to_string(i));
        place(p, {0.5f, 0.5f}, path[i], {10, 10});
    }
    wnd->posGrid = waypoints->gameObject();
}

// Lays a half-transparent shade of the cover's exact size over the same spot, so the cover shows
// through it while the ticket is locked.
void lock(UITicket* wnd, Transform* card) {
    auto* shade = image(card, "lockImage", nullptr, {0.5f, 0.5f}, {0, kCoverY - kCardY}, {kCoverWidth, kCoverHeight},
                        Color{0.12f, 0.10f, 0.22f, 0.55f});
    image(shade->transform(), "Lock", "ui/icon_lock", {0.5f, 0.5f}, {0, 0}, {240, 240});
    eng::GameObject* go = shade->gameObject();
    go->addComponent<eng::ui::OpacityGroup>()->blocksRaycasts = false;
    // The shade has its own pop animation, apart from the window's. Automatic start is off, and
    // the three end flags match what closeByCode sets for a window, so the ticket's code has to
    // run it.
    auto* pop = go->addComponent<UIPopAnimate>();
    pop->content = go;
    pop->isAutoStartAnimate = false;
    pop->isAutoEndAnimate = false;
    pop->isFadeOutDisable = true;
    pop->isFadeOutDestroy = false;
    pop->speedPopOut = 0.3f;
    wnd->lockImage = go;
}

}  // namespace

// Builds the parts in the order their links need and returns the root still inactive. cells, cover
// and lock each fill fields of wnd, so the component must exist before they are called.
eng::GameObject* buildTicket() {
    WindowLook look;
    look.contentSize = {900, 1500};
    look.panelSprite = "";
    look.panelColor = Color{1, 1, 1, 0};
    WindowSkeleton w = buildWindowSkeleton("UITicket", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UITicket>();
    wnd->popAnimate = w.pop;
    wnd->prizeArry = prizePictures();
    Transform* c = w.content;

    auto* card = image(c, "Card", "ui/scratch_card", {0.5f, 0.5f}, {0, kCardY}, {kCardWidth, kCardHeight});
    cells(wnd, card->transform());
    cover(wnd, card->transform());
    lock(wnd, card->transform());

    auto* finger = image(card->transform(), "finger", "ui/finger", {0.5f, 0.5f}, {0, 0}, {144, 152});
    finger->gameObject()->setActive(false);
    wnd->finger = finger->gameObject();

    // Placed on the content and not on the card: the card ends at 110 - 520 = -410, the percentage
    // covers -430 to -510 and the unlock button -540 to -680, all within the panel's lower edge at
    // -750.
    auto* percent = text(c, "Percent", "0% ", 64, Color::white(), {0.5f, 0.5f}, {0, -470}, {360, 80});
    percent->setFontStyle(eng::ui::FontStyle::Bold);
    // Needs cover() to have run, since that is where wnd->bonus is set.
    wnd->bonus->m_BonusView = percent;

    eng::Ref<UITicket> ref(wnd);
    // Unlocking from the HUD costs a video: the button says so with its mark.
    wnd->GetBtn = iconTextButton(c, "GetBtn", "$ticket_unlock", "ui/button_orange", "ui/icon_video", {0.5f, 0.5f},
                                 {0, -610}, {520, 140}, 56);
    // Goes through a Ref, so a press does nothing once get() returns null.
    wnd->GetBtn->addClickHandler([ref] { if (UITicket* x = ref.get()) x->ClickGetBtn(true); });
    // "Icon" is the name iconTextButton gives its picture; if the child is not found, adsImage is
    // left as it was.
    if (eng::Transform* video = wnd->GetBtn->transform()->find("Icon")) wnd->adsImage = video->gameObject();

    // The centre sits 30 in from the card's top right corner, at 386, 600. With a size of 110 the
    // button reaches 25 past the card's edges and still fits the panel's half width of 450.
    wnd->CloseBtn = button(c, "CloseBtn", "", "ui/button_round", {0.5f, 0.5f},
                           {kCardWidth / 2 - 30, kCardY + kCardHeight / 2 - 30}, {110, 110});
    image(wnd->CloseBtn->transform(), "Icon", "ui/icon_close", {0.5f, 0.5f}, {0, 0}, {64, 64});
    return w.root;
}

}  // namespace cubemerge
