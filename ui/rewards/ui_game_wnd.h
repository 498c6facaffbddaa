// The main game HUD over the arena: the level's target strip (its goal tile marked), the combo
// counter with its praise pictures and a floating "+coins" label per merge,
// the hammer and bomb buttons with their stock, the lose countdown, the red
// dots of the task and sign-in buttons and the cash-out carousel. It keeps the
// running score and saves it after every merge; when cubes have lain outside
// the play zone for 15 s of unpaused time it opens the lose window, once.
//
// The prop buttons show stock and look and start the props (prop_buttons.h).
// The wheel button opens the prize wheel; buttons whose windows are not built
// yet are greyed and do nothing.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/templates.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "framework/widgets/ui_frame_index.h"
#include "framework/widgets/ui_image_fly_to.h"
#include "framework/widgets/ui_roll_number.h"
#include "framework/widgets/ui_switch_child.h"

class UIGameWnd : public eng::Component {
public:
    static constexpr float kLoseSeconds = 15.0f;
    static constexpr float kComboShowSeconds = 0.6f;
    static constexpr float kTargetSlideX = -450.0f;
    static constexpr float kCarouselStep = 227.0f;
    static constexpr int kCarouselMoves = 9;

    std::shared_ptr<eng::Template> gui_coreNub_txt;  // floating label: a label under an opacity group
    eng::Ref<VornUtils::UIImageFlyTo> imagePieceFlyTo;
    eng::Ref<eng::GameObject> ComboObj;
    eng::Ref<eng::GameObject> GuiTransfom;  // parent of the floating labels
    eng::Ref<eng::GameObject> comboImgeObj;
    eng::Ref<VornUtils::UIFrameIndex> _uiFrameIndex;  // praise pictures 0..6
    eng::Ref<VornUtils::UIRollNumber> _loserollNub;
    eng::Ref<VornUtils::UISwitchChild> _HummerChild;
    eng::Ref<VornUtils::UISwitchChild> _BoomChild;
    float comboShowTime = 0;
    int combonub = 0;
    int coreLevel = 1;
    int targetNub = 0;
    int nowNub = 0;
    int barnub = 0;
    int BestNub = 0;
    float loseTimer = kLoseSeconds;
    eng::Ref<eng::ui::Label> comboNub_Txt;
    eng::Ref<eng::ui::Label> HummerNub_Txt;
    eng::Ref<eng::ui::Label> BoomNub_Txt;
    eng::Ref<eng::GameObject> guideMask;
    eng::Ref<eng::GameObject> TXbarBtn;
    eng::Ref<eng::GameObject> TXIconGrid;
    eng::Ref<eng::GameObject> targetIconGrid;
    eng::Ref<eng::GameObject> chipBtn;
    std::vector<eng::ui::SpritePtr> sprite;  // tier pictures by level
    eng::Ref<eng::GameObject> pointIma;      // task red dot
    eng::Ref<eng::GameObject> signPointIma;  // sign-in red dot

    std::string typeName() const override { return "UIGameWnd"; }
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;

    void Init();
    void RefreshTargetIcon();
    void LevelUpRefreshTargetIcon();
    void DoTargetMoveAni();
    void OnFreshPoint();
    void PropVariation();
    void SetCoreNub(eng::Vec3 pos, int ComboNub);
    void OnGetPiece(int pieceId, int pieceCount);
    void OnClickBtn(eng::GameObject* trans);
    void Reflash();
    void NextCoreNub();
    int GetComboCoin(int combo) const;

    // Score per combo step: coreLevel / 2 from core level 10, else 4.
    static int ScoreStep(int coreLevel) { return coreLevel > 9 ? coreLevel / 2 : 4; }
    static int TargetFor(int coreLevel) { return 5 * (coreLevel * coreLevel / 2) + 200; }

    // The HUD from the window manager; none when the scene has none.
    static UIGameWnd* Instance();

    // The praise picture last shown (-1: none yet).
    int LastPraise() const { return lastPraise_; }

private:
    void ShowPraise(int index);
    eng::Sequence Carousel();
    eng::Sequence PieceFly(int pieceId, int pieceCount);
    int lastPraise_ = -1;
};
