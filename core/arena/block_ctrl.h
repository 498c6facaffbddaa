// One cube: the look of its tier (or the black look), the launch pull toward the
// launcher's target, the hand-over to the magnet field on first contact, and what
// two cubes in contact do: same tier merges into one cube of the next tier, two
// black cubes blow up, anything else rests. The merged cube plays the merge
// effect, which drives the combo, pays the merge's coins and, when it ends,
// announces the new tier ("newblockshow").
//
// Template: on the cube's root (pivot at the bottom centre) a Rigidbody, a
// collider, a Magnet and this; children "CenterModel" (MeshRenderer: material 0
// the body, material 1 the number picture) and "Explor" (ParticleSystem), and a
// RotateColorPalette among the children.
#pragma once

#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "engine/scene/gameobject.h"
#include "engine/tween/tween.h"
#include "framework/pools/pool_type.h"

class Magnet;
class RotateColorPalette;

class BlockCtrl : public eng::Component {
public:
    static constexpr float kLaunchPull = 15.0f;      // speed toward the target while launched
    static constexpr float kContactPull = 4.0f;      // after any contact step
    static constexpr float kLaunchStrength = 10.0f;  // magnet strength while flying
    static constexpr float kFieldStrength = 20.0f;   // magnet strength once in the field
    static constexpr float kMergeGuard = 0.4f;       // seconds a merged cube cannot merge
    static constexpr float kMergeHeight = 0.3f;      // a merged cube appears at this height
    static constexpr float kTurnRate = 10.0f;        // slerp factor per second toward the flight direction
    static constexpr eng::Vec3 kModelRest{0.0f, 0.5f, 0.0f};
    static constexpr eng::Vec3 kModelLift{0.0f, 1.5f, 0.0f};
    static constexpr eng::Vec3 kMergePunch{360.0f, -360.0f, 360.0f};
    static constexpr float kPunchSeconds = 0.4f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr const char* kTopLabel = "2048";  // cubes with this label cycle their colour

    float BlockNub = 0.0f;
    eng::Ref<eng::Rigidbody> blockrigidbody;
    eng::Ref<eng::GameObject> target;        // pulled toward while flying
    eng::Ref<eng::TextMesh> textMesh;
    bool IsActivtion = false;
    PoolType _poolType = PoolType::Level_0;  // fixed per pooled cube
    bool isBecompound = false;               // being merged away
    bool isOldBlock = false;
    eng::Color blockColor = eng::Color::white();
    float timeUpdate = 0.0f;                 // seconds left without merging; set through SetMergeGuard
    eng::Ref<eng::GameObject> CenterModelTras;
    eng::tween::TweenSequence seTween;       // the running merge effect
    eng::Ref<eng::ParticleSystem> explorPartic;
    eng::Ref<Magnet> _Magent;
    bool isPut = true;                       // the launch pull is on
    eng::Ref<RotateColorPalette> colorPalette;
    eng::Ref<eng::Renderer> blockMeshRender;
    std::string blockNubStr;
    std::string spNub;                       // at most the first four characters of the label; "0" when black
    bool isBlack = false;
    bool isFistCollision = false;            // has touched another cube since its last reset
    float blockGravity = kLaunchPull;
    eng::Vec3 CenterPoint{};
    eng::Vec3 puch{};

    std::string typeName() const override { return "BlockCtrl"; }
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFixedStep() override;
    void onContactBegin(const eng::Collision& collision) override;
    void onContactStay(const eng::Collision& collision) override;

    // The game-wide pause flag.
    bool isFreeze() const;

    void TxtTypeChange();
    void ToyChange();
    // Frozen: kinematic, no pull, out of the field.
    void Standing();
    // In the launcher (presented or held): frozen, and no contact reaches it, so
    // a pile pressing against the launcher can neither merge with nor blow up
    // the cube about to be launched. Launching or releasing it ends the hold.
    void Hold();
    bool IsHeld() const { return held_; }
    void ResetData();
    // Launched: pulled toward the target at full speed.
    void Activation();
    // Released to the magnet field.
    void FreeMagent();
    void AddGravity();
    void RotateModel();
    void NewBlockCompound();
    eng::Sequence AnnounceAfterPause();
    void PutInPool();
    void SetNub(const std::string& nub);

    // No merging for `seconds`, counted in whole physics steps so the guard ends
    // on the same step however the float rounding of the step falls.
    void SetMergeGuard(float seconds);
    bool MergeGuarded() const { return mergeGuardSteps_ > 0; }
    int MergeGuardSteps() const { return mergeGuardSteps_; }

    PoolType Tier() const { return _poolType; }
    // The cube's BlockCtrl, or none; cheaper than a search by cast, as contacts ask every step.
    static BlockCtrl* Of(const eng::GameObject* go);

private:
    // Ends every tween and sequence that moves the cube or its model and puts
    // the model and scale back as the template made them; runs on deactivation.
    void StopMotion();

    int mergeGuardSteps_ = 0;
    bool held_ = false;
    std::optional<eng::Vec3> restScale_;  // the template's scale, read when first handed out
    void Merge(BlockCtrl& other, const eng::Collision& collision);
    void BlowUp(BlockCtrl& other);
    void SetMagnet(float strength, bool absorbable);
    void ShowLook(const eng::MaterialPtr& body, const eng::TexturePtr& picture);
};
