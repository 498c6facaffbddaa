// Every window and banner of the level cycle in all eleven languages, drawn
// over "Main" offscreen at 540x960. In each, every text shown has all its
// glyphs (none drawn as a face's missing box), stays inside its box and, on a
// button, inside the button's padding; no icon covers a text on the same
// plate; and the praise pictures are drawn in the language's own words and
// faces. docs/languages.png shows the lose and coin bonus windows side by side.
#include "cycle_windows_render_fixture.h"

#include <fmt/format.h>

#include <functional>

#include "engine/render/text_picture.h"
#include "engine/tween/tween.h"
#include "engine/ui/picture.h"
#include "engine/ui/push_button.h"
#include "framework/i18n/i18n.h"
#include "framework/widgets/ui_frame_index.h"
#include "scenes/ad_windows.h"
#include "scenes/window_parts.h"
#include "services/ads/ui_ad_overlay.h"
#include "ui/rewards/ui_level_up.h"
#include "ui/rewards/ui_tar_level_wnd.h"

namespace {

using namespace cycletest;
using namespace VornUtils::I18n;

ScreenRect screenRect(const eng::ui::RectNode& node, eng::ui::Rect r) {
    const eng::Vec2 a = eng::ui::localToScreen(node, {r.x, r.y});
    const eng::Vec2 b = eng::ui::localToScreen(node, {r.x + r.width, r.y + r.height});
    return {static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
            static_cast<int>(std::ceil(std::max(a.x, b.x))), static_cast<int>(std::ceil(std::max(a.y, b.y)))};
}

ScreenRect grown(ScreenRect r, int by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }

std::string show(ScreenRect r) { return fmt::format("{},{} - {},{}", r.x0, r.y0, r.x1, r.y1); }

// The nearest picture above a part: what it is drawn on.
const eng::ui::Picture* plateOf(const eng::GameObject* go) {
    for (const eng::Transform* t = go->transform()->parent(); t; t = t->parent())
        if (const auto* p = t->gameObject()->getComponent<eng::ui::Picture>()) return p;
    return nullptr;
}

bool isIcon(const eng::ui::Picture* p) {
    if (!p->sprite()) return false;
    const std::string& n = p->sprite()->name;
    return n.starts_with("icon_") || n == "coin" || n == "green_coin";
}

template <class T>
std::vector<T*> shown(const eng::GameObject* root) {
    std::vector<T*> out;
    for (T* c : root->getComponentsInChildren<T>())
        if (c->gameObject()->activeInHierarchy() && c->alpha() > 0.5f) out.push_back(c);
    return out;
}

class LanguagesRender : public CycleWindowsRender {
protected:
    // Every text of `root` read in the frame: its glyphs, its box, its button's padding, the icons beside it.
    static void expectReadable(const eng::Texture2D& f, const eng::GameObject* root) {
        const std::vector<eng::ui::Picture*> pictures = shown<eng::ui::Picture>(root);
        const float scale = static_cast<float>(f.width()) / 1080.0f;  // screen pixels per surface unit
        int texts = 0;
        for (eng::ui::Label* l : shown<eng::ui::Label>(root)) {
            if (l->text().empty()) continue;
            SCOPED_TRACE(l->gameObject()->name() + " \"" + l->text() + "\"");
            ++texts;
            EXPECT_EQ(l->missingGlyphs(), 0) << "drawn as missing boxes";
            const eng::ui::RectNode& node = *l->rectNode();
            const ScreenRect box = screenRect(node, node.rect());
            const ScreenRect ink = screenRect(node, l->textRect());
            EXPECT_TRUE(inside(ink, grown(box, 1))) << "text " << show(ink) << " leaves its box " << show(box);
            if (inside(ink, {0, 0, f.width(), f.height()})) {  // not slid off screen
                EXPECT_GT(spread(f, ink), 0.08f) << "nothing drawn at " << show(ink);
            }
            const eng::GameObject* up = l->transform()->parent() ? l->transform()->parent()->gameObject() : nullptr;
            if (up && l->gameObject()->name() == "Text" && up->getComponent<eng::ui::PushButton>()) {
                const auto* b = up->getComponent<eng::ui::RectNode>();
                const auto padX = static_cast<int>(cubemerge::parts::kCaptionPadding.x * scale);
                const auto padY = static_cast<int>(cubemerge::parts::kCaptionPadding.y * scale);
                const ScreenRect outer = screenRect(*b, b->rect());
                const ScreenRect room{outer.x0 + padX - 1, outer.y0 + padY - 1, outer.x1 - padX + 1, outer.y1 - padY + 1};
                EXPECT_TRUE(inside(ink, room)) << "caption " << show(ink) << " in the padding of " << show(outer);
            }
            // Icons keep clear of a text: a text running up to one reads as running into it.
            const int clear = std::max(1, static_cast<int>(std::lround(4 * scale)));
            for (const eng::ui::Picture* p : pictures) {
                if (!isIcon(p) || plateOf(p->gameObject()) != plateOf(l->gameObject())) continue;
                const ScreenRect icon = rectOf(p->gameObject());
                if (inside(ink, icon)) continue;  // written on it, as a badge's number
                EXPECT_FALSE(overlap(grown(ink, clear), icon))
                    << p->gameObject()->name() << " at " << show(icon) << " is not clear of the text at " << show(ink);
            }
        }
        EXPECT_GT(texts, 0) << root->name() << " shows no text";
    }

    // A frame at half size, for the languages picture.
    static std::shared_ptr<eng::Texture2D> halved(const eng::Texture2D& f) {
        auto out = std::make_shared<eng::Texture2D>(f.width() / 2, f.height() / 2, "half");
        for (int y = 0; y < out->height(); ++y)
            for (int x = 0; x < out->width(); ++x) {
                Color c{0, 0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    const Color p = f.getPixel(2 * x + k % 2, 2 * y + k / 2);
                    c = {c.r + p.r / 4, c.g + p.g / 4, c.b + p.b / 4, c.a + p.a / 4};
                }
                out->setPixel(x, y, c);
            }
        return out;
    }
    static void keepSideBySide(const std::vector<std::vector<std::shared_ptr<eng::Texture2D>>>& rows,
                               const char* docName) {
        ASSERT_FALSE(rows.empty());
        ASSERT_FALSE(rows[0].empty());
        const int w = rows[0][0]->width(), h = rows[0][0]->height();
        eng::Texture2D sheet(w * static_cast<int>(rows[0].size()), h * static_cast<int>(rows.size()), docName);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        sheet.setPixel(static_cast<int>(c) * w + x,
                                       static_cast<int>(rows.size() - 1 - r) * h + y, rows[r][c]->getPixel(x, y));
        EXPECT_TRUE(cmtest::keepPicture(sheet, docName));
    }

    // A window no step of the game opens: copied from its template under the window surface once.
    template <class T>
    static T* unlisted(const char* path) {
        if (T* w = eng::findObjectOfType<T>(true)) return w;
        eng::GameObject* go = eng::instantiate(eng::templates::get(path), VornUtils::UIManager::Instance->transform());
        return go ? go->getComponent<T>() : nullptr;
    }

    UILevelDone* openBonus(bool coins) {
        UILevelDone* w = window<UILevelDone>();
        for (int i = 0; i < 200; ++i) {
            w->Init(false);
            if (w->numTex->text().starts_with("+$") != coins) break;
            w->gameObject()->setActive(false);
        }
        EXPECT_NE(w->numTex->text().starts_with("+$"), coins);
        return w;
    }
};

TEST_F(LanguagesRender, EveryWindowOfTheLevelCycleReadsInEveryLanguage) {
    if (!eng::ui::Font::system()) GTEST_SKIP() << "no system font";
    build(6);
    GameSave::Data().NowCore = 480;
    GameSave::Data().BestCore = 1200;
    cubemerge::RegisterAdWindows();
    auto* ad = eng::instantiate(eng::templates::get(VornNative::Ads::UIAdOverlay::TemplatePath))
                   ->getComponent<VornNative::Ads::UIAdOverlay>();
    ASSERT_NE(ad, nullptr);
    UIGameWnd* hud = UIGameWnd::Instance();
    UIMoneyWnd* bar = VornUtils::UIManager::Instance->GetWindow<UIMoneyWnd>();
    ASSERT_TRUE(hud && bar);
    I18N& i18n = I18N::Instance();

    // Each state opens its window, steps until it is fully shown and gives what to read; close puts it away.
    struct State {
        const char* name;
        std::function<eng::GameObject*()> open;
        std::function<void(eng::GameObject*)> close;
    };
    auto hide = [this](eng::GameObject* go) {
        go->setActive(false);
        step(2);
    };
    const std::vector<State> states{
        {"level complete",
         [&] {
             UILevelDone* w = window<UILevelDone>();
             w->Init(true);
             stepSeconds(0.8);
             return w->gameObject();
         },
         hide},
        {"coin bonus",
         [&] {
             UILevelDone* w = openBonus(true);
             stepSeconds(3.2);  // the decline has faded in
             return w->gameObject();
         },
         hide},
        {"green bonus",
         [&] {
             UILevelDone* w = openBonus(false);
             stepSeconds(0.8);
             return w->gameObject();
         },
         hide},
        {"target reached",
         [&] {
             UITarDoneWnd* w = window<UITarDoneWnd>();
             w->gameObject()->setActive(true);
             w->switchChild->index(1);
             stepSeconds(0.6);
             return w->gameObject();
         },
         hide},
        {"lose",
         [&] {
             UILoseWnd* w = window<UILoseWnd>();
             w->Init();
             stepSeconds(4.2);  // the decline group and the start-over caption are in
             return w->gameObject();
         },
         hide},
        {"level up",
         [&] {
             UILevelUp* w = unlisted<UILevelUp>("ui/UILevelUp");
             if (!w) return static_cast<eng::GameObject*>(nullptr);
             w->Init(7, [] {});
             stepSeconds(0.8);
             return w->gameObject();
         },
         hide},
        {"level start",
         [&] {
             UITarLevelWnd* w = unlisted<UITarLevelWnd>("ui/UITarLevelWnd");
             if (!w) return static_cast<eng::GameObject*>(nullptr);
             w->gameObject()->setActive(true);
             stepSeconds(0.8);
             return w->gameObject();
         },
         hide},
        {"hud and bar",
         [&] {
             VornEvents::GlobalEvent::Dispatcher(VornEvents::GlobalEvents::BLOCKCOMBO, eng::Vec3{0.5f, 0.5f, 0.5f}, 3);
             step(12);
             return hud->gameObject();
         },
         [](eng::GameObject*) {}},
        {"advert",
         [&] {
             ad->Open(VornNative::Ads::AdKind::Rewarded, 5.0, false, [](bool) {});
             step(2);
             return ad->gameObject();
         },
         [&](eng::GameObject*) {
             ad->Close();
             step(2);
         }},
    };

    // Each window stays open while the language changes under it, as a
    // player changing it in the settings would see every text follow.
    std::vector<std::shared_ptr<eng::Texture2D>> loses, bonuses;
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        i18n.setLanguage(LanguageCode::EN);
        eng::GameObject* root = s.open();
        ASSERT_NE(root, nullptr);
        for (const LanguageInfo& lang : kOfferedLanguages) {
            SCOPED_TRACE(lang.nativeName);
            i18n.setLanguage(lang.code);
            const uint64_t missing = eng::missingGlyphsDrawn();
            step();
            auto f = eng::render::captureFrame();
            ASSERT_TRUE(f);
            EXPECT_EQ(eng::missingGlyphsDrawn(), missing) << "glyphs drawn as missing boxes";
            expectReadable(*f, root);
            if (std::string(s.name) == "hud and bar") expectReadable(*f, bar->gameObject());
            if (std::string(s.name) == "lose") loses.push_back(halved(*f));
            if (std::string(s.name) == "coin bonus") bonuses.push_back(halved(*f));
        }
        s.close(root);
    }

    // The praise pictures: the language's words, drawn.
    VornUtils::UIFrameIndex* praise = hud->_uiFrameIndex.get();
    const char* keys[] = {"praise_good", "praise_nice", "praise_great", "praise_cool",
                          "praise_super", "praise_amazing", "praise_unreal"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(keys[i]);
        // As the HUD shows one after a combo, without its flight.
        eng::tween::kill(praise->transform());
        praise->transform()->setLocalPosition({0, 380, 0});
        praise->gameObject()->setActive(true);
        praise->index(i);
        for (const LanguageInfo& lang : kOfferedLanguages) {
            SCOPED_TRACE(lang.nativeName);
            i18n.setLanguage(lang.code);
            const uint64_t missing = eng::missingGlyphsDrawn();
            step();
            auto f = eng::render::captureFrame();
            ASSERT_TRUE(f);
            EXPECT_EQ(eng::missingGlyphsDrawn(), missing) << "glyphs drawn as missing boxes";
            const auto* picture = praise->gameObject()->getComponent<eng::ui::Picture>();
            ASSERT_TRUE(picture->sprite());
            EXPECT_EQ(picture->sprite()->name, "word:" + i18n.GetValue(keys[i]));
            EXPECT_GT(spread(*f, rectOf(praise->gameObject())), 0.3f);
        }
    }
    praise->gameObject()->setActive(false);
    keepSideBySide({loses, bonuses}, "languages.png");
}

}  // namespace
