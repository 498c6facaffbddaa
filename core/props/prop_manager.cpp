/*
 * Makes blasts, runs the hammer show and sends the toys that drop award boxes. The timed parts are
 * sequences started on this component; hammer_ and flyTimer_ hold the two that can be stopped or
 * restarted. isInShow and struck_ tell how far the hammer has got, and CancelForReset reads them
 * to decide on a refund. A box reports back through AwardBoxOpened, which leads to
 * OpenAwardWindow. The count behind awardBoxes() rises with the fly timer or a lucky combo and
 * falls when a box has opened.
 */
#include "core/props/prop_manager.h"

#include <algorithm>

#include "core/arena/block_manager.h"
#include "core/level/game_manager.h"
#include "core/props/award_box.h"
#include "core/props/boom.h"
#include "core/props/prop_block.h"
#include "core/record/game_save.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/reset.h"
#include "engine/render/particle_system.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_manager.h"
#include "framework/events/global_event.h"
#include "framework/events/global_events.h"
#include "framework/singletons/ui_manager.h"

namespace {

constexpr const char* kLogContext = "PropManager";
using VornEvents::GlobalEvent;
using VornEvents::GlobalEvents;

void playEffect(eng::GameObject* effect) {
    if (!effect) return;
    if (auto* p = effect->getComponent<eng::ParticleSystem>()) p->play();
    for (eng::Transform* t : effect->transform()->children())
        if (auto* p = t->gameObject()->getComponent<eng::ParticleSystem>()) p->play();
}

void audio(const char* clip) { VornUtils::Audio::AudioManager::Instance().Play(clip); }

// Returns a reference so that callers can change the count in place; with no GameManager they work
// on a local static instead of a null pointer.
int& awardBoxes() {
    static int none = 0;
    return GameManager::Instance ? GameManager::Instance->InGameAwardBox : none;
}

// A window that waits for an answer, or one about to open.
bool windowInTheWay() {
    VornUtils::UIManager* ui = VornUtils::UIManager::Instance.get();
    return ui && (ui->TopModalWindow() != nullptr || ui->PendingOpens() > 0);
}

}  // namespace

PropManager::Counts& PropManager::Used() {
    static Counts c;
    // A static initialiser runs once, so the reset that zeroes the counts is registered on the
    // first call and not again.
    static const bool registered = (eng::registerReset(&c, [] { c = Counts{}; }), true);
    (void)registered;
    return c;
}

void PropManager::onCreate() { Instance = this; }

void PropManager::onDestroy() {
    // Checked so that a manager destroyed after another has taken over does not clear the new
    // one's pointer.
    if (Instance == this) Instance = nullptr;
}

void PropManager::onEnable() {
    GlobalEvent::Addlistener<eng::Vec3, bool>(GlobalEvents::BLACKBOOMTOUCH, this, &PropManager::BlackBoom);
}

void PropManager::onDisable() {
    GlobalEvent::Removelistener<eng::Vec3, bool>(GlobalEvents::BLACKBOOMTOUCH, this, &PropManager::BlackBoom);
}

// ---- blasts ---------------------------------------------------------------------

void PropManager::BlackBoom(eng::Vec3 position, bool showPartic) { CreatBoom(position, showPartic); }

void PropManager::CreatBoom(eng::Vec3 position, bool showPartic) {
    if (!Boom) {
        eng::log::warn(kLogContext, "no blast template is set; no blast");
        return;
    }
    eng::GameObject* go = eng::instantiate(Boom, transform());
    if (!go) return;
    // The member Boom, the template, hides the component type of the same name; `::Boom` reaches
    // the type.
    if (auto* blast = go->getComponent<::Boom>()) blast->isBoomPartic = showPartic;
    // The caller's y is dropped, so blasts asked for at different heights all go off at
    // kBlastHeight.
    go->transform()->setPosition({position.x, kBlastHeight, position.z});
    go->setActive(true);
}

// ---- the hammer -----------------------------------------------------------------

void PropManager::HaloTo(float from, float to, float seconds, bool hideAtEnd) {
    eng::GameObject* halo = holoPartic.get();
    if (!halo) return;
    eng::Transform* t = halo->transform();
    eng::tween::kill(t);
    // A negative `from` means carry on from the present scale, without showing or replaying the
    // halo; the shrinking calls pass -1.
    if (from >= 0) {
        halo->setActive(true);
        playEffect(halo);
        t->setLocalScale(eng::Vec3::one() * from);
    }
    auto tween = eng::tween::scale(t, to, seconds);
    if (hideAtEnd) {
        // The callback holds a Ref and looks it up again, as the halo may be gone when the tween
        // ends.
        eng::Ref<eng::GameObject> ref = halo;
        tween.onComplete([ref] {
            if (eng::GameObject* h = ref.get()) h->setActive(false);
        });
    }
}

void PropManager::ShowHummer() {
    // A request during a running show is dropped before it is counted, so the strike in progress
    // is not started over.
    if (isInShow) return;
    ++Used().hammers;
    hammer_ = eng::startSequence(this, HammerRun());
}

void PropManager::ShowHum() { ShowHummer(); }

// The strike comes about 1.9 s after the start: 0.5 + 0.5 + 0.8 here and 0.1 in UnderHummer. The
// hammer then stays 0.25 s and HadeHummer takes 1.24 s, so isInShow clears after about 3.4 s.
eng::Sequence PropManager::HammerRun() {
    isInShow = true;
    struck_ = false;
    HaloTo(0.1f, 1.0f, 0.5f, false);
    co_await eng::wait(0.5f);
    audio("polygon_explosion_blackhole2");
    if (eng::GameObject* h = Hummer.get()) h->setActive(true);
    if (PosePlayer* ani = HummerAni.get()) ani->Play("show");
    co_await eng::wait(0.5f);
    HaloTo(-1.0f, 0.1f, 0.5f, true);
    co_await eng::wait(0.8f);
    if (PosePlayer* ani = HummerAni.get()) ani->Play("rote");
    HasHumer = true;
    co_await UnderHummer();
}

void PropManager::UnderHumer() {
    // The earlier run must stop first, or it would go on to a second strike of its own.
    eng::stopSequence(hammer_);
    isInShow = true;
    hammer_ = eng::startSequence(this, UnderHummer());
}

eng::Sequence PropManager::UnderHummer() {
    co_await eng::wait(0.1f);
    audio("polygon_explosion_fireball3");
    if (eng::GameObject* cam = Camera.get()) {
        eng::tween::complete(cam->transform());  // a shake still under way ends at its origin first
        eng::tween::shakePosition(cam->transform(), 0.4f, eng::Vec3{1, 0, 0}, 20, 90, true);
    }
    if (Boom) {
        if (eng::GameObject* go = eng::instantiate(Boom, transform())) {
            if (auto* blast = go->getComponent<::Boom>()) {
                blast->isBoomPartic = false;
                // Range and decay replace the template's values before the blast is activated,
                // because Boom::onStart works with whatever it finds then.
                blast->damageRange = kHammerRange;
                blast->damageDecay = kHammerDecay;
            }
            go->transform()->setPosition({0.0f, kBlastHeight, 0.0f});
            go->setActive(true);
        }
    } else {
        eng::log::warn(kLogContext, "no blast template is set; the hammer strikes nothing");
    }
    // From here on the hammer counts as used, and a reset no longer gives it back.
    struck_ = true;
    HasHumer = false;
    if (PosePlayer* ani = HummerAni.get()) ani->Play("under");
    co_await eng::wait(0.25f);
    co_await HadeHummer();
}

// Puts the hammer away without a further strike by replacing whatever part of the show is running
// with HadeHummer.
void PropManager::CancelHum() {
    eng::stopSequence(hammer_);
    hammer_ = eng::startSequence(this, HadeHummer());
}

eng::Sequence PropManager::HadeHummer() {
    HasHumer = false;
    HaloTo(0.1f, 1.0f, 0.34f, false);
    if (PosePlayer* ani = HummerAni.get()) ani->Play("back");
    co_await eng::wait(0.34f);
    co_await eng::wait(0.6f);
    HaloTo(-1.0f, 0.1f, 0.3f, true);
    if (eng::GameObject* h = Hummer.get()) h->setActive(false);
    co_await eng::wait(0.3f);
    // Cleared last, so ShowHummer stays refused until the hammer and halo have gone.
    isInShow = false;
}

// The immediate end, for a reset: no poses and no waits, just everything stopped and hidden at
// once.
void PropManager::EndShow() {
    eng::stopSequence(hammer_);
    HasHumer = false;
    isInShow = false;
    if (eng::GameObject* h = Hummer.get()) h->setActive(false);
    if (eng::GameObject* halo = holoPartic.get()) {
        eng::tween::kill(halo->transform());
        halo->setActive(false);
    }
}

// ---- the flying toy and its box ---------------------------------------------------

bool PropManager::IsFlyTimerRunning() const { return eng::isRunning(flyTimer_); }

void PropManager::StartFlyTimer() {
    // A restart drops the old wait, so there is one timer at a time and its full length begins
    // again.
    eng::stopSequence(flyTimer_);
    flyTimer_ = eng::startSequence(this, FlyTimer());
}

void PropManager::StopFlyTimer() { eng::stopSequence(flyTimer_); }

eng::Sequence PropManager::FlyTimer() {
    co_await eng::wait(kFlyTimerSeconds);
    CreatFlyToy();
    awardBoxes() += 1;
}

void PropManager::CreatFlyToy() {
    // Three points a side are required because the indices drawn below run from 0 to 2.
    if (!AirPlane || LeftPoint.size() < 3 || RightPoint.size() < 3) {
        eng::log::warn(kLogContext, "no toy or flight points are set; no toy flies");
        return;
    }
    eng::GameObject* toy = eng::instantiate(AirPlane, transform());
    if (!toy) return;
    toy->setActive(true);
    // The draw gives 0 to 5, and 0, 1 and 2 mean left, so each side is the start of half the
    // flights.
    const bool fromLeft = eng::random::range(0, 6) < 3;
    const auto i = static_cast<std::size_t>(eng::random::range(0, 3));
    const auto j = static_cast<std::size_t>(eng::random::range(0, 3));
    eng::GameObject* start = (fromLeft ? LeftPoint : RightPoint)[i].get();
    eng::GameObject* end = (fromLeft ? RightPoint : LeftPoint)[j].get();
    if (!start || !end) {
        eng::destroy(toy);
        return;
    }
    const eng::Vec3 from = start->transform()->position();
    const eng::Vec3 to = end->transform()->position();
    toy->transform()->setPosition(from);
    // With start and end at the same place there is no direction to look in, so the toy keeps its
    // rotation.
    if ((to - from).sqrMagnitude() > 1e-8f) toy->transform()->lookAt(to);
    eng::tween::move(toy->transform(), to, kFlightSeconds);
    // Toys that have finished their flight leave empty Refs behind; they are removed here so the
    // list does not grow with each flight.
    std::erase_if(toys_, [](const eng::Ref<eng::GameObject>& t) { return !t; });
    toys_.emplace_back(toy);
    eng::startSequence(this, FlyToy(toy, eng::random::range(1.5f, 2.5f)));
}

eng::Sequence PropManager::FlyToy(eng::Ref<eng::GameObject> toy, float dropAt) {
    // The toy may be destroyed by a reset during either wait, so it is looked up again after each
    // one. The two waits add up to kFlightSeconds, the length of the move tween, which has to be
    // at least the latest drop time of 2.5 s.
    co_await eng::wait(dropAt);
    if (eng::GameObject* t = toy.get()) putAwarBox(t);
    co_await eng::wait(kFlightSeconds - dropAt);
    if (eng::GameObject* t = toy.get()) eng::destroy(t);
}

void PropManager::putAwarBox(eng::GameObject* toy) {
    if (!toy) return;
    std::vector<AwardBox*> boxes;
    for (AwardBox* b : toy->getComponentsInChildren<AwardBox>()) boxes.push_back(b);
    if (boxes.empty()) {
        eng::log::warnf(kLogContext, "the toy \"{}\" carries no award box", toy->name());
        return;
    }
    // Only the first box found is dropped. It hangs under this manager while it falls and moves
    // under PropGameRoot on landing.
    boxes.front()->Drop(PropGameRoot.get(), transform());
}

void PropManager::DetecitonCanCreatBoom(eng::Vec3 /*position*/, int comboNub) {
    // Makes no box or blast itself, only raises the count. A count above 0 blocks further draws
    // until an opened box brings it down.
    if (comboNub < 3 || awardBoxes() > 0) return;
    if (eng::random::range(0, 101) <= CreatAwardBoxProb) awardBoxes() += 1;
}

void PropManager::AwardBoxOpened(AwardBox* box) {
    // Sent at once, at least 1.3 s before the award window is due; OpenAwardWindow sends the
    // OnWindowClose that answers it.
    GlobalEvent::Dispatcher(GlobalEvents::OnWindowOpen, box->gameObject());
    eng::startSequence(this, OpenAward(box->gameObject()));
}

eng::Sequence PropManager::OpenAward(eng::Ref<eng::GameObject> box) {
    co_await eng::wait(1.0f);
    if (AwardBox* b = box ? box->getComponent<AwardBox>() : nullptr) playEffect(b->smokePartic.get());
    co_await eng::wait(0.3f);
    if (eng::GameObject* b = box.get()) eng::destroy(b);
    // Held at 0, so opening a box while the count is already 0 does not make it negative.
    awardBoxes() = std::max(0, awardBoxes() - 1);
    ++Used().boxesOpened;
    // Over the level's windows it waits its turn: it opens once they have gone.
    if (windowInTheWay()) co_await eng::waitUntil([] { return !windowInTheWay(); });
    OpenAwardWindow();
}

// ---- an arena reset ----------------------------------------------------------------

void PropManager::CancelForReset() {
    GameSave::SaveData& data = GameSave::Data();
    bool changed = false;
    // Bombs in the launcher, on their way into it, or flying.
    for (PropBlock* bomb : eng::findObjectsOfType<PropBlock>(true)) {
        // A spent bomb has already gone off or been given back, and counting it would refund it
        // twice.
        if (bomb->IsSpent()) continue;
        bomb->Withdraw();
        // A negative stock is treated as none before the refund: -1 becomes 1, not 0.
        data.BoomNub = std::max(0, data.BoomNub) + 1;
        ++Used().refunded;
        changed = true;
    }
    // Refunded only between the start of the show and the strike; after the strike the hammer is
    // left to put itself away.
    if (isInShow && !struck_) {
        data.HummerNub = std::max(0, data.HummerNub) + 1;
        ++Used().refunded;
        changed = true;
        EndShow();
    }
    StopFlyTimer();
    for (const eng::Ref<eng::GameObject>& t : toys_)
        if (eng::GameObject* toy = t.get()) eng::destroy(toy);
    toys_.clear();
    // A box already opening is left alone, since OpenAward is still using it for the smoke and
    // destroys it afterwards.
    for (AwardBox* box : eng::findObjectsOfType<AwardBox>(true))
        if (!box->open_dirty) eng::destroy(box->gameObject());
    if (changed) GameSave::Save();
}
