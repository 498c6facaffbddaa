// World ⇄ screen conversions and main-camera selection; no drawing needed.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/gameobject.h"
#include "support/runtime_fixture.h"

using namespace eng;

namespace {

// One camera set-up, run through every conversion test. The name labels both the scene object and
// the failure messages, and rect is given in fractions of the screen.
struct CameraCase {
    const char* name;
    bool ortho;
    Vec3 position, euler;
    ViewportRect rect;
};

// The object stays in the scene after the call, so loops over several cases destroy it before
// making the next one.
Camera* makeCamera(const CameraCase& c) {
    auto* go = GameObject::create(c.name);
    go->transform()->setPosition(c.position);
    go->transform()->setEulerAngles(c.euler);
    auto* cam = go->addComponent<Camera>();
    cam->orthographic = c.ortho;
    cam->rect = c.rect;
    return cam;
}

void expectNear(Vec3 a, Vec3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Tests pick entries 0 and 3 by index, so add new cases at the end. The tilted case turns about
// all three axes at once, which shows up a wrong rotation order that a single-axis turn would
// hide.
const CameraCase kCameras[] = {
    {"perspective", false, {0, 0, -10}, {0, 0, 0}, {}},
    {"tilted perspective", false, {3, 12, -9}, {50, -20, 5}, {}},
    {"orthographic", true, {1, 2, -5}, {0, 30, 0}, {}},
    {"perspective in a viewport", false, {0, 5, -5}, {40, 0, 0}, {0.25f, 0.5f, 0.5f, 0.5f}},
};

}  // namespace

class CameraTest : public cmtest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The pixel values expected below, such as the centre at (270, 480), hold only for this
        // size. It is set after the base set-up, so that cannot override it.
        Screen::setSize(540, 960);
    }
};

TEST_F(CameraTest, WorldToScreenAndBackGiveTheSamePoint) {
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 1, 8}, {0.2f, 0.3f, -1}};
    for (const CameraCase& c : kCameras) {
        Camera* cam = makeCamera(c);
        for (Vec3 p : points) {
            Vec3 s = cam->worldToScreenPoint(p);
            // Screen z is the depth in front of the camera, so this also skips points nearer than
            // the near plane.
            if (s.z <= cam->nearClipPlane) continue;  // behind the camera
            expectNear(cam->screenToWorldPoint(s), p, 1e-3f, c.name);
        }
        destroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenToWorldAndBackGiveTheSamePixel) {
    // x and y are pixels and z is a depth in world units. For the viewport camera (0, 0) lies
    // outside its rectangle, so the conversions must extend past the edges instead of clamping.
    const Vec3 pixels[] = {{0, 0, 1}, {540, 960, 5}, {270, 480, 12}, {100, 800, 0.5f}};
    for (const CameraCase& c : kCameras) {
        Camera* cam = makeCamera(c);
        // The tolerance is in pixels here, hence looser than the world-unit one of the opposite
        // round trip.
        for (Vec3 s : pixels) expectNear(cam->worldToScreenPoint(cam->screenToWorldPoint(s)), s, 2e-2f, c.name);
        destroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenPointRayPassesThroughThePointSeenThere) {
    const Vec3 points[] = {{0, 0, 0}, {2, 1, 4}, {-3, -2, 6}};
    for (const CameraCase& c : kCameras) {
        Camera* cam = makeCamera(c);
        for (Vec3 p : points) {
            Vec3 s = cam->worldToScreenPoint(p);
            if (s.z <= cam->nearClipPlane) continue;
            Ray r = cam->screenPointToRay(Vec2{s.x, s.y});
            EXPECT_NEAR(r.direction.magnitude(), 1.0f, 1e-4f);
            // The point lies on the ray: its distance to the ray line is ~0, and it is ahead.
            Vec3 toP = p - r.origin;
            // The direction has length 1, as checked above, so this dot product is a distance
            // along the ray and can go straight into getPoint.
            float along = Vec3::dot(toP, r.direction);
            EXPECT_GT(along, 0) << c.name;
            expectNear(r.getPoint(along), p, 2e-3f, c.name);
        }
        destroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheCamera) {
    Camera* cam = makeCamera(kCameras[0]);
    // Looking along +Z from -10: world right is screen right, world up is screen up, origin bottom-left.
    Vec3 centre = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270, 1e-3f);
    EXPECT_NEAR(centre.y, 480, 1e-3f);
    // Depth is measured in world units from the camera, not scaled to 0..1: 0 - (-10) = 10.
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    EXPECT_GT(cam->worldToScreenPoint({1, 0, 0}).x, centre.x);
    EXPECT_GT(cam->worldToScreenPoint({0, 1, 0}).y, centre.y);
    // 60° vertical field of view: the top edge at distance 10 is 10·tan(30°) up.
    EXPECT_NEAR(cam->worldToScreenPoint({0, 10 * std::tan(30 * kDeg2Rad), 0}).y, 960, 0.05f);
}

TEST_F(CameraTest, ViewportOffsetsScreenPoints) {
    Camera* cam = makeCamera(kCameras[3]);
    PixelRect r = cam->pixelRect();
    // The rectangle is the case's fractions times the screen: 0.25 × 540 = 135 and 0.5 × 960 =
    // 480, with a size of 270 by 480.
    EXPECT_EQ(r.x, 135);
    EXPECT_EQ(r.y, 480);
    EXPECT_EQ(r.width, 270);
    EXPECT_EQ(r.height, 480);
    Vec3 centre = cam->viewportToWorldPoint({0.5f, 0.5f, 5});
    Vec3 s = cam->worldToScreenPoint(centre);
    // Viewport coordinates run over the camera's own rectangle, so its middle is 135 + 270 / 2 =
    // 270 across and 480 + 480 / 2 = 720 up.
    EXPECT_NEAR(s.x, 270, 1e-2f);
    EXPECT_NEAR(s.y, 720, 1e-2f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    auto* untagged = GameObject::create("Other");
    untagged->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);

    auto* first = GameObject::create("First");
    first->setTag("MainCamera");
    Camera* a = first->addComponent<Camera>();
    auto* second = GameObject::create("Second");
    second->setTag("MainCamera");
    Camera* b = second->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);

    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    second->setActive(false);
    // The first camera is still disabled and the second one's object is inactive; either state is
    // enough to be passed over.
    EXPECT_EQ(Camera::main(), nullptr);
    a->setEnabled(true);
    EXPECT_EQ(Camera::main(), a);
    destroyImmediate(first);
    // The second camera is still inactive, so a pointer left over from the destroyed one would
    // show here. The variable a must not be used from this point on.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(LetterboxTest, KeepsTheProportionCentred) {
    // The target width is 0.5625 of the height. At 1080x960 that gives 960 × 0.5625 = 540, leaving
    // (1080 - 540) / 2 = 270 on each side; at 540x1200 the height is 540 / 0.5625 = 960, leaving
    // 120 above and below. At 1x1 the width would be under one pixel.
    struct Case {
        int fbW, fbH;
        ScreenRect want;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exact
        {1080, 960, {270, 0, 540, 960}},   // wide window: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // tall window: bars top and bottom
        {1080, 1920, {0, 0, 1080, 1920}},  // high-DPI drawable
        {1, 1, {0, 0, 1, 1}},              // degenerate sizes stay at least one pixel
    };
    for (const Case& c : cases) {
        ScreenRect r = fitLetterbox(c.fbW, c.fbH, 540.0f / 960.0f);
        EXPECT_EQ(r.x, c.want.x) << c.fbW << "x" << c.fbH;
        EXPECT_EQ(r.y, c.want.y) << c.fbW << "x" << c.fbH;
        EXPECT_EQ(r.width, c.want.width) << c.fbW << "x" << c.fbH;
        EXPECT_EQ(r.height, c.want.height) << c.fbW << "x" << c.fbH;
    }
}
