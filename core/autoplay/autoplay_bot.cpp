/*
 * Each tick makes at most one decision and turns it into injected pointer events. It goes down a
 * fixed order: finish a tap or stroke under way, deal with an advert, answer the top window, run
 * an errand, then aim. A stage that claims the tick returns, and the advert and window stages lift
 * a finger still held on the launch surface. Aiming spans many ticks: Press puts the finger down,
 * later ticks steer it with small drags and Lift releases it. The bot lives in a resettable slot,
 * which the system callback looks up on each run.
 */
#include "core/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/arena/block_ctrl.h"
#include "core/arena/block_manager.h"
#include "engine/ui/conversions.h"
#include "engine/ui/rect_node.h"
#include "services/ads/ui_ad_overlay.h"
#include "core/level/game_manager.h"
#include "core/level/game_root.h"
#include "core/record/game_save.h"
#include "core/arena/put_block.h"
#include "core/props/award_box.h"
#include "core/launcher/ui_model_rotate.h"
#include "engine/base/log.h"
#include "engine/base/reset.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/push_button.h"
#include "framework/singletons/ui_manager.h"

namespace autoplay {

namespace {

constexpr const char* kLogContext = "autoplay";

struct BotSlot {
    std::unique_ptr<AutoplayBot> bot;
    int systemId = -1;
    eng::Runtime* runtime = nullptr;
};

BotSlot& slot() {
    static BotSlot s;
    // Runs once, on the first call. A reset assigns a blank slot, which destroys the bot and
    // clears the runtime, so a later Install builds a new one.
    static const bool registered = (eng::registerReset(&s, [] { s = BotSlot{}; }), true);
    (void)registered;
    return s;
}

eng::Vec3 flat(eng::Vec3 v) { return {v.x, 0.0f, v.z}; }

// Signed turn about the world vertical that takes direction a onto direction b (degrees).
float signedYaw(eng::Vec3 a, eng::Vec3 b) {
    a = flat(a);
    b = flat(b);
    // A direction with almost no horizontal part has no heading, so the turn counts as zero
    // instead of coming from rounding noise.
    if (a.sqrMagnitude() < 1e-8f || b.sqrMagnitude() < 1e-8f) return 0.0f;
    const float cross = a.z * b.x - a.x * b.z;  // y of a × b
    // Positive turns go from +z towards +x: a = (0,0,1) and b = (1,0,0) give cross 1 and dot 0,
    // hence 90 degrees.
    return std::atan2(cross, eng::Vec3::dot(a, b)) * eng::kRad2Deg;
}

eng::Vec3 positionOf(const eng::Ref<eng::GameObject>& go, eng::Vec3 fallback = {}) {
    return go ? go->transform()->position() : fallback;
}

// Settled cubes: in play, touched down, not being merged away.
std::vector<BlockCtrl*> settledCubes(BlockManager* arena) {
    // The list holds raw pointers to live scene components, so use it within the tick and never
    // store it.
    std::vector<BlockCtrl*> out;
    eng::GameObject* content = arena->BlockContent.get();
    if (!content) return out;
    for (eng::Transform* t : content->transform()->children()) {
        eng::GameObject* go = t->gameObject();
        if (go->isDestroying() || !go->activeInHierarchy()) continue;
        BlockCtrl* c = go->getComponent<BlockCtrl>();
        if (!c || c->isBecompound || !c->isFistCollision) continue;
        out.push_back(c);
    }
    return out;
}

// Whether a cube other than `skip` lies in the lane from `from` to `target`.
bool laneBlockedTo(eng::Vec3 from, eng::Vec3 target, const BlockCtrl* skip, const std::vector<BlockCtrl*>& cubes,
                   float laneWidth) {
    const eng::Vec3 to = flat(target);
    from = flat(from);
    const eng::Vec3 path = to - from;
    const float length = path.magnitude();
    if (length < 1e-4f) return false;
    const eng::Vec3 dir = path / length;
    for (const BlockCtrl* other : cubes) {
        if (other == skip) continue;
        const eng::Vec3 rel = flat(other->transform()->position()) - from;
        const float along = eng::Vec3::dot(rel, dir);
        // Cubes behind the start, or in the last 0.3 before the target, do not block. On a path of
        // length 4 with lane width 0.95, a cube 2 along and 0.9 aside blocks, while one 3.8 along
        // is ignored.
        if (along <= 0.0f || along >= length - 0.3f) continue;
        const float aside = (rel - dir * along).magnitude();
        if (aside < laneWidth) return true;
    }
    return false;
}

bool laneBlocked(eng::Vec3 from, const BlockCtrl* candidate, const std::vector<BlockCtrl*>& cubes, float laneWidth) {
    // The candidate is passed as the cube to skip, so it cannot block the lane to itself.
    return laneBlockedTo(from, candidate->transform()->position(), candidate, cubes, laneWidth);
}

}  // namespace

// Its own stream, from the run's seed: the bot's choices never move the game's draws.
AutoplayBot::AutoplayBot(BotSettings s)
    : settings_(s), rng_(eng::random::runSeed() ^ 0xB07B07B07ull), answerers_(MakeWindowAnswerers()) {}

void AutoplayBot::Tap(eng::GameObject* target) {
    // An object without a RectNode has no screen rectangle to press, so the call does nothing and
    // no lift is left owing.
    if (!target || !target->getComponent<eng::ui::RectNode>()) return;
    tapPoint_ = ScreenCentre(target);
    eng::input::injectPointerDown(tapPoint_);
    tapPressed_ = true;
}

void AutoplayBot::Stroke(std::vector<eng::Vec2> screenPoints) {
    if (screenPoints.empty()) return;
    eng::input::injectPointerDown(screenPoints.front());
    stroke_ = std::move(screenPoints);
    // Point 0 was used by the press, so moving resumes at point 1. Three points take two ticks of
    // moves, and the third tick lifts at the last point.
    strokeAt_ = 1;
}

void AutoplayBot::Type(const std::string& utf8) { eng::ui::injectText(utf8); }

bool AutoplayBot::MoveHands() {
    if (tapPressed_) {
        // The lift uses the stored point, so it works even if the press moved or destroyed its
        // target.
        eng::input::injectPointerUp(tapPoint_);
        tapPressed_ = false;
        return true;
    }
    if (stroke_.empty()) return false;
    if (strokeAt_ < stroke_.size()) {
        eng::input::injectPointerMove(stroke_[strokeAt_++]);
    } else {
        eng::input::injectPointerUp(stroke_.back());
        stroke_.clear();
        strokeAt_ = 0;
    }
    return true;
}

bool AutoplayBot::Pondered(const void* window, int opening) {
    // Only one window and opening pair is remembered, and any change of either draws a new pause.
    // Callers can therefore fold a step into the number to get a pause per step, as the settings
    // answerer does with opening * 3 + step.
    if (pondering_ != window || ponderingOpening_ != opening) {
        pondering_ = window;
        ponderingOpening_ = opening;
        answerAt_ = eng::Time::time() + rng_.range(settings_.answerPauseMin, settings_.answerPauseMax);
        return false;
    }
    return eng::Time::time() >= answerAt_;
}

bool AutoplayBot::AnswerWindows() {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    if (!ui) return false;
    // Only the window on top takes a press, as for a player; one on its way
    // out or waiting to open holds the game back as well.
    VornUtils::IModalWindow* top = ui->TopModalWindow();
    if (!top) return ui->PendingOpens() > 0 || ui->AnyWindowClosing();
    if (!top->IsAwaitingAnswer()) return true;
    // Answerers are tried in list order, and the first to return true owns the window. The result
    // is true even when none recognises it, so no shot is made under an unknown window.
    for (const auto& answerer : answerers_)
        if (answerer->Answer(*top, *this)) break;
    return true;
}

void AutoplayBot::Install(BotSettings settings) {
    BotSlot& s = slot();
    eng::Runtime& rt = eng::runtime();
    // The guard compares runtimes as well, so a bot left from another runtime is replaced rather
    // than kept.
    if (s.bot && s.runtime == &rt) return;
    s.bot = std::make_unique<AutoplayBot>(settings);
    s.runtime = &rt;
    eng::input::install();
    // The callback captures nothing and reads the slot each time, so it holds no pointer to a bot
    // that a reset has destroyed.
    s.systemId = rt.addSystem(eng::Phase::Late, "autoplay", [] {
        if (AutoplayBot* bot = slot().bot.get()) bot->Tick();
    });
    eng::log::info(kLogContext, "the bot plays");
}

int AutoplayBot::Shots() { return slot().bot ? slot().bot->shots_ : 0; }

bool AutoplayBot::CanPlay() const {
    // Press and Tick use the arena and the main camera without checking them again, so both tests
    // here must stay ahead of them.
    if (!BlockManager::Instance || GameRoot::IsGamePaused) return false;
    if (GameManager::Instance && GameManager::Instance->isInWining) return false;
    return eng::Camera::main() != nullptr;
}

void AutoplayBot::Press() {
    pointer_ = {};
    if (UIModelRotate* surface = eng::findObjectOfType<UIModelRotate>()) {
        const eng::Vec3 s = eng::Camera::main()->worldToScreenPoint(surface->transform()->position());
        // The finger starts at mid-width, leaving equal room to drag either way, and at the height
        // of the launch surface on screen.
        pointer_ = {static_cast<float>(eng::Screen::width()) * 0.5f, s.y};
    }
    eng::input::injectPointerDown(pointer_);
    pressed_ = true;
    aimStart_ = eng::Time::time();
}

void AutoplayBot::Lift() {
    // A lift is a launch whenever something has arrived in the launcher and play goes on.
    const BlockManager* arena = BlockManager::Instance;
    // Counted before the release is injected, while the arena still shows what sits in the
    // launcher. Lifts forced by an advert or a window count too when these conditions hold.
    if (arena && !GameRoot::IsGamePaused && (arena->haveBlockInHolder || arena->HaveBoomIn)) ++shots_;
    eng::input::injectPointerUp(pointer_);
    pressed_ = false;
    heldCube_.reset();
}

eng::Vec3 AutoplayBot::ChooseTarget(eng::GameObject* held) {
    BlockManager* arena = BlockManager::Instance;
    const eng::Vec3 centre = arena->CenterPoint;
    // Order of choice: a bomb takes its lone cube, then a reachable award box, then the nearest
    // matching cube, and the centre is the fallback throughout.
    if (arena->HaveBoomIn) {
        BlockCtrl* lone = props_.BombTarget();
        return lone ? lone->transform()->position() : centre;
    }
    BlockCtrl* mine = held ? held->getComponent<BlockCtrl>() : nullptr;
    if (!mine) return centre;

    PutBlock* launcher = arena->_publock.get();
    const eng::Vec3 from = launcher ? positionOf(launcher->BlockSetPoint) : arena->transform()->position();
    const std::vector<BlockCtrl*> cubes = settledCubes(arena);
    // A landed award box in reach with a clear lane: a fresh cube opens it.
    for (AwardBox* box : eng::findObjectsOfType<AwardBox>()) {
        if (!box->_dirty || box->open_dirty) continue;
        const eng::Vec3 p = box->transform()->position();
        // Reach is measured from the arena centre, whereas the lane and the nearest-cube distance
        // start at the launch point.
        if (flat(p - centre).magnitude() > settings_.reachRadius) continue;
        if (!laneBlockedTo(from, p, nullptr, cubes, settings_.laneWidth)) return p;
    }
    BlockCtrl* best = nullptr;
    float bestDistance = 0;
    for (BlockCtrl* c : cubes) {
        // A partner must match in both pool type and the black flag.
        if (c->_poolType != mine->_poolType || c->isBlack != mine->isBlack) continue;
        const eng::Vec3 p = c->transform()->position();
        if (flat(p - centre).magnitude() > settings_.reachRadius) continue;
        if (laneBlocked(from, c, cubes, settings_.laneWidth)) continue;
        const float d = flat(p - from).magnitude();
        if (!best || d < bestDistance) best = c, bestDistance = d;
    }
    return best ? best->transform()->position() : centre;
}

bool AutoplayBot::AnswerAdvert() {
    // Second half of the close tap: the button was pressed on an earlier tick and is released
    // here, before looking whether the advert still exists.
    if (advertPressed_) {
        eng::input::injectPointerUp(advertPoint_);
        advertPressed_ = false;
        return true;
    }
    VornNative::Ads::UIAdOverlay* ad = eng::findObjectOfType<VornNative::Ads::UIAdOverlay>();
    if (!ad || !ad->IsOpen()) return false;
    if (ad->Remaining() > 0 || !ad->closeBtn) return true;  // watch it to the end
    const auto* rect = ad->closeBtn->gameObject()->getComponent<eng::ui::RectNode>();
    if (!rect) return true;
    advertPoint_ = eng::ui::localToScreen(*rect, rect->rect().center());
    eng::input::injectPointerDown(advertPoint_);
    advertPressed_ = true;
    return true;
}

void AutoplayBot::Tick() {
    if (MoveHands()) return;
    if (AnswerAdvert()) {
        if (pressed_) Lift();
        return;
    }
    if (AnswerWindows()) {
        if (pressed_) Lift();
        return;
    }
    const int level = GameSave::Data().Level;
    if (level != level_) {
        // The first level seen replaces the initial 0 without a log line, since nothing was won
        // yet.
        if (level_ > 0)
            eng::log::infof(kLogContext, "level {} reached at {:.1f} s of game time, after {} shots", level,
                            eng::Time::time(), shots_);
        level_ = level;
    }
    if (!CanPlay()) {
        if (pressed_) Lift();
        return;
    }
    BlockManager* arena = BlockManager::Instance;
    UIModelRotate* surface = eng::findObjectOfType<UIModelRotate>();
    PutBlock* launcher = arena->_publock.get();
    if (!surface || !launcher || !surface->obj) return;

    eng::GameObject* held = arena->HaveBoomIn ? arena->BandProp.get() : arena->bandBlock.get();
    if (!held) {
        if (pressed_) Lift();
        return;
    }
    // A bomb on its way into the launcher: nothing to launch until it arrives.
    if (arena->BandProp && !arena->HaveBoomIn) {
        if (pressed_) Lift();
        return;
    }
    if (!pressed_) {
        // Errands run only with the finger up, because they use the same pointer. The first to
        // return true ends the tick, so Press cannot start an aim on top of it.
        if (settingsVisit_.Run(*this)) return;
        if (chipErrands_.Run(shots_, *this)) return;
        if (errands_.Run(shots_, *this)) return;
        if (cashOut_.Run(GameSave::Data().Level, *this)) return;
        // ChooseTarget falls back to the centre, so a target away from it means there is something
        // to aim at; an award box counts as well.
        const bool partner = !arena->HaveBoomIn && flat(ChooseTarget(held) - arena->CenterPoint).magnitude() > 1e-3f;
        if (props_.Run(*this, partner)) return;
        Press();
        heldCube_ = held;
        // Drawn once per press, so the shot stays careless or careful until the finger lifts.
        careless_ = rng_.value() < settings_.carelessShare;
        ChooseTarget(held);
        return;
    }
    // The launcher's content changed while the finger was down, so the time limit for aiming
    // starts again.
    if (heldCube_.get() != held) {
        heldCube_ = held;
        aimStart_ = eng::Time::time();
    }
    // Re-chosen each frame: cubes drift and merge while the launcher turns.
    const eng::Vec3 aimPoint = ChooseTarget(held);

    const eng::Vec3 hold = positionOf(launcher->BlockSetPoint, arena->transform()->position());
    const eng::Vec3 target = positionOf(launcher->BlockTarget, hold + arena->transform()->forward());
    // Aimed beyond the launcher's bound, it goes as far as the bound.
    const float turned = surface->TurnFromRest();
    // The clamp applies to the total turn, then the present turn is taken off. With a bound of 60,
    // a turn of 50 and a target 20 further on, the error is 10.
    const float error =
        std::clamp(turned + signedYaw(target - hold, aimPoint - hold), -surface->maxTurn, surface->maxTurn) - turned;

    const float dt = std::max(eng::Time::deltaTime(), 1e-4f);
    // The lower limit on k keeps the divisions by k below finite when hardly any time passes in a
    // frame.
    const float k = std::clamp(dt * UIModelRotate::kSmoothingRate, 1e-3f, 1.0f);
    const float angle = surface->angle;
    const float yawPerAngle = surface->YawPerAngle();
    // With the drag gone, angle shrinks by (1 - k) each frame, and the sum of those turns is angle
    // * (1 - k) / k. For k = 1/12, angle 0.01 and yaw 1.8 per angle, the launcher coasts 0.198
    // degrees.
    const float coast = yawPerAngle * angle * (1.0f - k) / k;
    const bool ready = arena->haveBlockInHolder || arena->HaveBoomIn;
    if (ready && careless_) {
        Lift();
        return;
    }
    if (ready) {
        // The error left after coasting must be small, and so must the coast itself; otherwise a
        // launcher still swinging fast towards the target would count as aligned.
        const bool aligned = std::fabs(error - coast) < settings_.releaseError && std::fabs(coast) < settings_.releaseCoast;
        const bool tooLong = eng::Time::time() - aimStart_ > settings_.giveUpSeconds;
        if (aligned || tooLong) {
            if (tooLong && !aligned) eng::log::infof(kLogContext, "aim not reached ({:.1f} degrees off); launching", error);
            Lift();
            return;
        }
    }

    // The angle that, left to coast, ends on the target; then the drag that gives it.
    const float wanted = error * k / yawPerAngle;
    // Inverts the smoothing step, in which angle moves by k towards the negated drag. From angle 0
    // with error 18, k = 1/12 and yaw 1.8, wanted is 0.833 and drag is -10.
    const float drag = -(angle + (wanted - angle) / k);
    const float axisPerPixel = UIModelRotate::AxisPerPixel();
    const float pixelsPerDrag = axisPerPixel * surface->m_fSpeed;
    if (pixelsPerDrag <= 0) return;
    // Stays a little under the surface's first-move limit; a larger correction is spread over
    // several frames.
    const float maxPixels = settings_.stepShare * UIModelRotate::kMaxFirstStep / axisPerPixel;
    float dx = std::clamp(drag / pixelsPerDrag, -maxPixels, maxPixels);
    const float width = static_cast<float>(eng::Screen::width());
    // Keeps the pointer one pixel inside the screen and recomputes dx to match: at x 1075 on a
    // width of 1080, a step of 20 becomes 4.
    dx = std::clamp(pointer_.x + dx, 1.0f, width - 1.0f) - pointer_.x;
    if (std::fabs(dx) < 1e-3f) return;
    pointer_.x += dx;
    eng::input::injectPointerMove(pointer_);
}

}  // namespace autoplay
