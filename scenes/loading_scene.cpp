/*
 * Registers a builder for the loading scene and, when that builder runs, creates a camera and a UI
 * root carrying LoadingUI. The progress bar and both document buttons are made under that root and
 * stored in LoadingUI's fields, so the component can work on them directly. Clicks travel the
 * other way, from the buttons to LoadingUI's methods through a Ref that is tested each time. All
 * objects are created between beginBuild and endBuild, and the fields are filled before the build
 * ends.
 */
#include "scenes/loading_scene.h"

#include "engine/render/camera.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/builders.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/surface.h"
#include "scenes/window_parts.h"
#include "ui/general/loading_ui.h"

namespace cubemerge {

using namespace parts;

namespace {

// Used for both the camera and the full-size background picture, so no seam shows between them.
const Color kSky = Color::fromHex("#A9CBF5");
const Color kTrack{0.16f, 0.18f, 0.28f, 0.35f};

}  // namespace

void BuildLoadingScene() {
    eng::runtime().beginBuild();
    eng::GameObject* camera = eng::GameObject::create("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<eng::Camera>()->backgroundColor = kSky;

    eng::GameObject* ui = eng::GameObject::create("LoadingRoot");
    ui->addComponent<eng::ui::RectNode>();
    ui->addComponent<eng::ui::Surface>()->matchWidthOrHeight = 0.5f;
    Transform* t = ui->transform();
    auto* loading = ui->addComponent<LoadingUI>();

    auto* background = image(t, "Background", nullptr, {0.5f, 0.5f}, {0, 0}, {0, 0}, kSky);
    // The picture is created with size zero; this is what makes it cover the root.
    rectOf(background)->stretchToParent();
    image(t, "Logo", "ui/award_box", {0.5f, 0.5f}, {0, 330}, {360, 360});
    auto* title = text(t, "Title", "Cube Merge", 120, kInk, {0.5f, 0.5f}, {0, 60}, {1000, 160});
    title->setFontStyle(eng::ui::FontStyle::Bold);

    image(t, "BarTrack", "ui/bar_bg", {0.5f, 0.5f}, {0, -200}, {800, 64}, kTrack);
    // Same place and size as the track, which stays visible wherever the fill has not reached.
    auto* bar = image(t, "uiBar", "ui/bar_fill", {0.5f, 0.5f}, {0, -200}, {800, 64});
    bar->setMode(eng::ui::PictureMode::Filled);
    bar->setFillMethod(eng::ui::FillMethod::Horizontal);
    bar->setFillOrigin(0);
    // Starts empty. The amount is a fraction of the width: 0.25 would show 200 of the 800 units.
    bar->setFillAmount(0);
    loading->uiBar = bar;

    eng::Ref<LoadingUI> ref(loading);
    // The two buttons are 480 wide around -260 and 260, so they run from -500 to -20 and from 20
    // to 500, with 40 units between them.
    auto* privacy = button(t, "privacyBtn", "$doc_privacy", "ui/button_blue", {0.5f, 0}, {-260, 160}, {480, 110}, 34);
    privacy->addClickHandler([ref] { if (LoadingUI* l = ref.get()) l->ClickPrivacyBtn(); });
    loading->privacyBtn = privacy;
    auto* terms = button(t, "termsBtn", "$doc_terms", "ui/button_blue", {0.5f, 0}, {260, 160}, {480, 110}, 34);
    terms->addClickHandler([ref] { if (LoadingUI* l = ref.get()) l->ClickTermsBtn(); });
    loading->termsBtn = terms;
    eng::runtime().endBuild();
}

// Registering builds nothing yet; the scene manager keeps the lambda and runs it on loading.
void RegisterLoadingScene() { eng::scenes::add(kLoadingSceneName, [] { BuildLoadingScene(); }); }

}  // namespace cubemerge
