// The two cash-out windows: offers, cards, the account form, side panels and the notice.
#include "scenes/cash_out_windows.h"

#include <string>

#include "engine/scene/templates.h"
#include "engine/ui/builders.h"
#include "engine/ui/effects.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/text_field.h"
#include "scenes/localised_label.h"
#include "scenes/window_parts.h"
#include "scenes/window_skeleton.h"
#include "ui/redeem/ui_coin_tx_wnd.h"
#include "ui/redeem/ui_with_crash_wnd.h"

namespace cubemerge {
namespace {

using namespace parts;
namespace L = cash_out_layout;

const Color kNoticeInk = Color::white();
const Color kWarnRed{0.85f, 0.18f, 0.16f, 1};

// Routes a button to the window's OnClick and passes the pressed object, so one method can serve
// many buttons. The handler keeps a Ref, not the raw pointer, and does nothing when the Ref no
// longer yields a window.
template <class W>
void onClick(eng::ui::PushButton* b, W* wnd) {
    eng::Ref<W> ref(wnd);
    b->addClickHandler([ref](eng::GameObject& pressed) { if (W* w = ref.get()) w->OnClick(&pressed); });
}

// A round close button at the panel's top-right corner.
eng::ui::PushButton* cornerClose(Transform* panel, const std::string& name, Vec2 panelSize) {
    // The centre lies 70 units in from both edges: for the 860 by 900 side panel that is 430 - 70
    // = 360 across and 450 - 70 = 380 up.
    eng::ui::PushButton* b = iconButton(panel, name, "ui/icon_close", {0.5f, 0.5f},
                                        {panelSize.x / 2 - 70, panelSize.y / 2 - 70}, true);
    // iconButton takes no size, so the button is placed a second time to make it 110 by 110 at the
    // same spot.
    place(b, {0.5f, 0.5f}, {panelSize.x / 2 - 70, panelSize.y / 2 - 70}, {110, 110});
    return b;
}

// A side panel over the main one, with its own pop, title, body and a close.
struct SidePanel {
    WindowSkeleton w;
    eng::ui::Label* body = nullptr;
};
// Makes a whole window skeleton under the given root, with its own backdrop and pop, and returns
// it inactive. The title and body labels are created even for empty strings, so the caller can
// rely on body being set. Buttons are named here but not bound; the caller does that.
SidePanel sidePanel(Transform* root, const std::string& name, const std::string& title, const std::string& body,
                    const std::string& closeName) {
    WindowLook look;
    look.contentSize = L::kSidePanelSize;
    look.backdropColor = {0, 0, 0, 0.5f};
    SidePanel p;
    p.w = buildWindowSkeleton(name, look, root);
    closeByCode(p.w);
    p.w.root->setActive(false);
    Transform* c = p.w.content;
    text(c, "Title", title, 64, kInk, {0.5f, 0.5f}, {0, 340}, {600, 100})->setFontStyle(eng::ui::FontStyle::Bold);
    p.body = text(c, "Body", body, 44, kInk, {0.5f, 0.5f}, {0, 20}, {720, 480});
    p.body->setWrap(true);
    // An empty closeName means no corner button, for a panel that is closed in some other way.
    if (!closeName.empty()) cornerClose(c, closeName, L::kSidePanelSize);
    return p;
}

// The notice: a dark strip with its own opacity group, hidden until played.
eng::GameObject* notice(Transform* c) {
    auto* strip = image(c, "ReedomFaildTex", "ui/panel_dark", {0.5f, 0.5f}, {0, 0}, L::kNoticeSize);
    strip->raycastTarget = false;
    // The strip's own raycast flag does not cover the label inside it. The group does, so the
    // buttons under the notice stay usable while it shows.
    strip->gameObject()->addComponent<eng::ui::OpacityGroup>()->blocksRaycasts = false;
    text(strip->transform(), "Text", "$redeem_failed", 46, kNoticeInk, {0.5f, 0.5f}, {0, 0},
         {L::kNoticeSize.x - 60, L::kNoticeSize.y - 20});
    strip->gameObject()->setActive(false);
    return strip->gameObject();
}

// A bar with its fill and progress text: "Bar" > "Fill" > "Progress".
eng::ui::Label* progressBar(Transform* parent, Vec2 at, Vec2 box) {
    // Returns the innermost label; the fill is its parent and the bar its grandparent, so a caller
    // holding the label can reach all three.
    auto* bar = image(parent, "Bar", "ui/bar_bg", {0.5f, 0.5f}, at, box);
    auto* fill = image(bar->transform(), "Fill", "ui/bar_fill", {0.5f, 0.5f}, {0, 0}, box);
    // Progress is shown by the fill amount and the rect keeps the full box, so the label centred
    // in the fill is centred on the bar too. It starts at 0, an empty bar.
    fill->setMode(eng::ui::PictureMode::Filled);
    fill->setFillMethod(eng::ui::FillMethod::Horizontal);
    fill->setFillAmount(0);
    auto* label = text(fill->transform(), "Progress", "0/0", 30, Color::white(), {0.5f, 0.5f}, {0, 0}, box);
    label->setFontStyle(eng::ui::FontStyle::Bold);
    auto* outline = label->gameObject()->addComponent<eng::ui::LabelOutline>();
    outline->setColor(kInk);
    outline->setDistance({2, 2});
    return label;
}

// The returned buttons are dropped on purpose: both windows find them again by these names in
// bindNamedButtons, so a name changed here must change there too.
void headerButtons(Transform* c) {
    iconButton(c, "QBtn", "ui/icon_info", {0.5f, 0.5f}, L::kQPos, true);
    iconButton(c, "logBtn", "ui/icon_calendar", {0.5f, 0.5f}, L::kLogPos, true);
}

// Finds each name from t and binds it to the window. A name that is not found, or an object
// without a PushButton, is skipped silently, so a misspelt name shows up as a button that does
// nothing.
template <class W>
void bindNamedButtons(Transform* t, W* wnd, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (Transform* found = t->find(name))
            if (auto* b = found->gameObject()->getComponent<eng::ui::PushButton>()) onClick(b, wnd);
}

// Makes the main panel first, then the side panels beside it, and stores in the window component
// the parts it drives. Children are looked up by name and, in the offers, by position, so both
// names and creation order matter.
eng::GameObject* buildCoinTx() {
    WindowLook look;
    look.contentSize = L::kPanelSize;
    WindowSkeleton w = buildWindowSkeleton("UICoinTxWnd", look);
    closeByCode(w);
    // The root is switched off before the component is added, so the fields below are filled while
    // the window is inactive, and the template is returned that way.
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UICoinTxWnd>();
    wnd->MainContPopAni = w.pop;
    Transform* c = w.content;

    text(c, "Title", "$bar_exchange", 72, kInk, {0.5f, 0.5f}, L::kTitlePos, L::kTitleSize)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    headerButtons(c);
    eng::ui::RectNode* grid = make::node(c, "itemGrid");
    // As large as the panel and centred on it, so the offer positions below are plain panel
    // coordinates.
    place(grid, {0.5f, 0.5f}, {0, 0}, {L::kPanelSize.x, L::kPanelSize.y});
    wnd->itemGrid = grid->gameObject();
    for (int i = 0; i < UICoinTxWnd::kOffers; ++i) {
        const bool green = i < UICoinTxWnd::kGreenOffers;
        const int row = i % 3;
        // The column comes from the kind of coin and the row from i % 3, so rows restart at the
        // top for the second column when each kind has three offers. Offer 4 has row 1 and y = 380
        // - 370 = 10.
        const Vec2 at{green ? -L::kOfferColumn : L::kOfferColumn, L::kOfferTop - row * L::kOfferRow};
        auto* item = image(grid->transform(), "Item" + std::to_string(i), "ui/panel_inner", {0.5f, 0.5f}, at,
                           L::kOfferSize);
        Transform* it = item->transform();
        progressBar(it, {40, 100}, {300, 52});  // child 0: the bar, its fill, its text
        image(it, "Icon", green ? "ui/green_coin" : "ui/coin", {0.5f, 0.5f}, {-170, 100}, {76, 76});
        auto* payout = text(it, "Payout", "$ 0", 60, kInk, {0.5f, 0.5f}, {0, 10}, {400, 90});
        payout->setFontStyle(eng::ui::FontStyle::Bold);
        // Both lists grow once per pass, so entry i of either belongs to "Item" i. The exchange
        // buttons get no click handler here; the window receives them through its list.
        wnd->txNumTextList.emplace_back(payout);
        wnd->exchangeBtnList.emplace_back(button(it, "ExchangeBtn", "$bar_exchange",
                                                 green ? "ui/button_green" : "ui/button_orange", {0.5f, 0.5f},
                                                 {0, -105}, {340, 100}, 44));
    }
    auto* back = button(c, "MainBackBtn", "$redeem_back", "ui/button_blue", {0.5f, 0.5f}, L::kBackPos,
                        L::kBackSize, 52);
    wnd->backBtn = back;
    wnd->ReedomFaildTex = notice(c);
    bindNamedButtons(c, wnd, {"QBtn", "logBtn", "MainBackBtn"});

    // The side panels hang from the root, beside the content and after it, so they are not part of
    // the main panel's pop.
    SidePanel rules = sidePanel(w.root->transform(), "IsthonCont", "$redeem_rules_title", "$redeem_rules",
                                "IsthonCloseBtn");
    SidePanel records = sidePanel(w.root->transform(), "RecordCont", "$redeem_records_title",
                                  "$redeem_records_empty", "RecordCloseBtn");
    SidePanel warning = sidePanel(w.root->transform(), "WaringCont", "", "", "");
    wnd->IsthonContPopAni = rules.w.pop;
    wnd->RecordContPopAni = records.w.pop;
    wnd->WaringContPopAni = warning.w.pop;
    // A search from the main content does not reach the side panels, so each close button is bound
    // from its own panel's content.
    bindNamedButtons(rules.w.content, wnd, {"IsthonCloseBtn"});
    bindNamedButtons(records.w.content, wnd, {"RecordCloseBtn"});
    return w.root;
}

// The placeholder is a caption key, so its label must be fitted and localised like any other
// caption. It is found by the builder's child names; if either is absent the field is still
// returned, with its placeholder left as the builder made it.
eng::ui::TextField* field(Transform* c, const std::string& name, const std::string& placeholder, float y) {
    eng::ui::TextField* f = make::textField(c, name, placeholder, eng::ui::loadSprite("ui/field"), 42);
    place(f, {0.5f, 0.5f}, {0, y}, L::kFieldSize);
    if (Transform* area = f->transform()->find("Text Area"))
        if (Transform* ph = area->find("Placeholder"))
            if (auto* l = ph->gameObject()->getComponent<eng::ui::Label>()) {
                fitCaption(l, 42);
                localise(l);
            }
    return f;
}

// Reuses the side panel for its frame, title and corner close, then adds three fields at 130-unit
// steps. Fields 100 units tall leave gaps of 30 between them.
void accountForm(UIWithCrashWnd* wnd, Transform* root) {
    SidePanel form = sidePanel(root, "AccountCont", "$withdraw_account", "", "AccountCloseBtn");
    Transform* c = form.w.content;
    // The body label's box runs from y = 260 down to -220, right where the fields go, so it is
    // switched off.
    form.body->gameObject()->setActive(false);
    wnd->AccountContPopAni = form.w.pop;
    wnd->fistNameInput = field(c, "fistNameInput", "$withdraw_first_name", 200);
    wnd->lastNameInput = field(c, "lastNameInput", "$withdraw_last_name", 70);
    wnd->emailInput = field(c, "emailInput", "$withdraw_email", -60);
    // Sits just below the email field, whose lower edge is at -60 - 50 = -110, and stays hidden
    // until it is activated through confrimWaring.
    auto* warn = text(c, "confrimWaring", "$withdraw_bad_email", 38, kWarnRed, {0.5f, 0.5f}, {0, -160}, {740, 70});
    warn->gameObject()->setActive(false);
    wnd->confrimWaring = warn->gameObject();
    wnd->confrim_Btn = button(c, "ConfrimBtn", "$withdraw_confirm", "ui/button_green", {0.5f, 0.5f}, {0, -320},
                              {420, 120}, 52);
    bindNamedButtons(c, wnd, {"ConfrimBtn", "AccountCloseBtn"});
}

// The guide's masks: a dark cover with a pointing hand, and a second cover.
void guideMasks(UIWithCrashWnd* wnd, Transform* root) {
    // Called last by the builder, so the masks come after the content and the side panels among
    // the root's children. All three parts start inactive.
    auto* mask = make::picture(root, "maskBg", nullptr, Color{0, 0, 0, 0.6f});
    mask->rectNode()->stretchToParent();
    wnd->maskBg = mask->gameObject();
    eng::ui::RectNode* hint = make::node(root, "content");
    // The height of 540 is that of kAccountPos, which puts the finger at (300, 480), on the lower
    // edge of the account button. Moving the account row means moving this as well.
    place(hint, {0.5f, 0.5f}, {0, 540}, {900, 200});
    image(hint->transform(), "Finger", "ui/finger", {0.5f, 0.5f}, {300, -60}, {140, 140});
    wnd->content = hint->gameObject();
    auto* mask2 = make::picture(root, "maskBg2", nullptr, Color{0, 0, 0, 0.6f});
    mask2->rectNode()->stretchToParent();
    wnd->maskBg2 = mask2->gameObject();
    for (eng::GameObject* go : {mask->gameObject(), hint->gameObject(), mask2->gameObject()}) go->setActive(false);
}

// Follows the same steps as buildCoinTx, with a card grid in place of the offers and with the
// account form and guide masks added to the root.
eng::GameObject* buildWithCrash() {
    WindowLook look;
    look.contentSize = L::kPanelSize;
    WindowSkeleton w = buildWindowSkeleton("UIWithCrashWnd", look);
    closeByCode(w);
    w.root->setActive(false);
    auto* wnd = w.root->addComponent<UIWithCrashWnd>();
    wnd->MainContPopAni = w.pop;
    Transform* c = w.content;

    // Created before the title at the same position, so the title is drawn over the glow.
    wnd->lightIma = image(c, "lightIma", "ui/wheel_light", {0.5f, 0.5f}, L::kTitlePos, {260, 260},
                          Color{1, 0.9f, 0.5f, 0.35f})->gameObject();
    text(c, "Title", "$bar_cash_out", 72, kInk, {0.5f, 0.5f}, L::kTitlePos, L::kTitleSize)
        ->setFontStyle(eng::ui::FontStyle::Bold);
    headerButtons(c);

    auto* account = image(c, "Account", "ui/panel_inner", {0.5f, 0.5f}, L::kAccountPos, L::kAccountSize);
    Transform* a = account->transform();
    wnd->PayPalItemText = image(a, "PayPalItemText", "ui/cash", {0.5f, 0.5f}, {-390, 0}, {90, 90})->gameObject();
    wnd->payPayID_Txt = text(a, "payPayID_Txt", "$withdraw_no_account", 40, kInk, {0.5f, 0.5f}, {-120, 0},
                             {420, 90});
    // A child of the account row, not of the content, so it is bound by a separate call that
    // searches from the row.
    button(a, "inputAccontBtn", "$withdraw_account", "ui/button_blue", {0.5f, 0.5f}, {270, 0}, {330, 96}, 38);

    eng::ui::RectNode* cards = make::node(c, "itemContent");
    place(cards, {0.5f, 0.5f}, {0, 0}, L::kPanelSize);
    wnd->itemContent = cards->gameObject();
    // Shared by the card and warning handlers below; each copies it and checks it before calling
    // the window.
    eng::Ref<UIWithCrashWnd> ref(wnd);
    for (int i = 0; i < 9; ++i) {
        // Column i % 3 - 1 gives -1, 0 or 1 and i / 3 gives the row. Card 5 lands at x = 310 and y
        // = 250 - 345 = -95.
        const Vec2 at{(i % 3 - 1) * L::kCardColumn, L::kCardTop - (i / 3) * L::kCardRow};
        auto* card = image(cards->transform(), "Card" + std::to_string(i), "ui/panel_inner", {0.5f, 0.5f}, at,
                           L::kCardSize);
        Transform* k = card->transform();
        image(k, "Picture", ("ui/prize_" + std::to_string(i)).c_str(), {0.5f, 0.5f}, {0, 70}, {130, 130});
        eng::ui::Label* progress = progressBar(k, {0, -40}, L::kBarSize);
        wnd->barTextList.emplace_back(progress);
        text(k, "Title", "", 28, kInk, {0.5f, 0.5f}, {0, 150}, {280, 40});  // child 2: the prize's name
        auto* cash = button(k, "CashBtn", "$bar_cash_out", "ui/button_green", {0.5f, 0.5f}, {0, -115}, {250, 80}, 36);
        // All the cards use the same button name, so a lookup by name could not tell them apart.
        // The handler carries the card index instead, captured by value.
        cash->addClickHandler([ref, i] { if (UIWithCrashWnd* wc = ref.get()) wc->OnClickCashBtn(i); });
    }
    // Left out of the named bindings below; the window gets it through the list.
    wnd->redoomBtnList.emplace_back(button(c, "RedeemBtn", "$withdraw_redeem", "ui/button_orange", {0.5f, 0.5f},
                                           L::kRedeemPos, L::kBackSize, 52));
    button(c, "MainBackBtn", "$redeem_back", "ui/button_blue", {0.5f, 0.5f}, L::kWithdrawBackPos, L::kBackSize, 52);
    wnd->ReedomFaildTex = notice(c);
    bindNamedButtons(c, wnd, {"QBtn", "logBtn", "MainBackBtn"});
    bindNamedButtons(a, wnd, {"inputAccontBtn"});

    Transform* root = w.root->transform();
    accountForm(wnd, root);
    SidePanel rules = sidePanel(root, "IsthonCont", "$redeem_rules_title", "$redeem_rules", "IsthonCloseBtn");
    SidePanel records = sidePanel(root, "RecordCont", "$redeem_records_title", "$redeem_records_empty",
                                  "RecordCloseBtn");
    SidePanel warning = sidePanel(root, "WaringCont", "", "", "");
    wnd->IsthonContPopAni = rules.w.pop;
    wnd->RecordContPopAni = records.w.pop;
    wnd->WaringContPopAni = warning.w.pop;
    // This panel's text is set while running, so the window keeps the body label. The panel was
    // made without a corner close and gets the confirming button below instead.
    wnd->WaringDetalTxt = warning.body;
    warning.body->setText("");
    auto* ok = button(warning.w.content, "CloseWarningBtn", "$withdraw_ok", "ui/button_green", {0.5f, 0.5f},
                      {0, -320}, {420, 120}, 52);
    ok->addClickHandler([ref] { if (UIWithCrashWnd* wc = ref.get()) wc->ClickCloseWarningContBtn(); });
    bindNamedButtons(rules.w.content, wnd, {"IsthonCloseBtn"});
    bindNamedButtons(records.w.content, wnd, {"RecordCloseBtn"});
    guideMasks(wnd, root);
    return w.root;
}

}  // namespace

// The builder functions themselves are registered, and the paths come from the header so that
// users of the windows share the same constants.
void RegisterCashOutWindows() {
    eng::templates::add(kCoinTxPath, buildCoinTx);
    eng::templates::add(kWithCrashPath, buildWithCrash);
}

}  // namespace cubemerge
