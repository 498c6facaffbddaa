/*
 * Opens font files through FreeType, pairs each with a HarfBuzz font, and orders them in fallback
 * chains that faceFor searches for a character. FontFace::open keeps one face for each path and
 * index, so Font objects share the pointers, and setPixelSize on a face is felt by every Font that
 * lists it. Font::system builds the common chains once and fromFile puts one file ahead of them.
 * Language tags only change which face of the CJK collection stands in the chain.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include <hb-ft.h>

#include "engine/base/log.h"
#include "engine/render/fonts.h"
#include "engine/ui/font_face.h"

namespace eng::ui {

namespace fs = std::filesystem;

namespace {

// faces also holds null for files that did not open, so they are not tried again. failed is kept
// by path alone, so one file asked for under several indices warns once.
struct FaceStore {
    FT_Library lib = nullptr;
    std::map<std::pair<std::string, int>, FontFace*> faces;
    std::set<std::string> failed;
    int nextId = 1;
};

FaceStore& store() {
    static auto* s = new FaceStore();  // faces live for the process
    return *s;
}

bool isFile(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Scripts the first faces of the shared chain do not cover.
const char* const kExtraRegular[] = {
    "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
};
const char* const kExtraBold[] = {
    "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols-Bold.ttf",
};

bool isCjkCollection(const std::string& path) {
    return path.find("CJK") != std::string::npos && path.ends_with(".ttc");
}

// Faces of the CJK collection: JP 0, KR 1, SC 2, TC 3, HK 4.
enum CjkFace { kJapanese = 0, kKorean = 1, kSimplified = 2, kTraditional = 3 };

// "ko-KR" gives face 1 and "zh-HK" face 3. Font::faces takes kSimplified to mean that the ordinary
// chain will do, so unknown tags land there.
int cjkFaceFor(std::string_view language) {
    if (language == "ja" || language.starts_with("ja-")) return kJapanese;
    if (language == "ko" || language.starts_with("ko-")) return kKorean;
    if (language == "zh-Hant" || language == "zh-TW" || language == "zh-HK" || language == "zh-MO")
        return kTraditional;
    return kSimplified;
}

// Simplified Chinese is the collection's default face; other files their first.
int faceIndexFor(const std::string& path) { return isCjkCollection(path) ? kSimplified : 0; }

// open returns the same pointer for the same path and index, so comparing pointers removes
// duplicates; the first place in the order wins.
void appendFaces(std::vector<FontFace*>& out, const std::vector<std::string>& paths) {
    for (const std::string& p : paths) {
        FontFace* f = FontFace::open(p, faceIndexFor(p));
        if (f && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
}

std::vector<std::string> existing(const char* const* list, size_t n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n; ++i)
        if (isFile(list[i])) out.emplace_back(list[i]);
    return out;
}

// Last resort: any installed face with the character, looked up once per character.
FontFace* anyInstalledFaceWith(char32_t cp) {
    static auto* found = new std::map<char32_t, FontFace*>();
    static auto* files = new std::vector<std::string>();
    static bool listed = false;
    // Null results are stored too, so a character that no file has is searched for once.
    if (auto it = found->find(cp); it != found->end()) return it->second;
    if (!listed) {
        listed = true;
        std::error_code ec;
        // An error ends the walk quietly and keeps the files listed so far.
        for (fs::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end; it.increment(ec)) {
            auto ext = it->path().extension().string();
            if ((ext == ".ttf" || ext == ".otf" || ext == ".ttc") && it->is_regular_file(ec))
                files->push_back(it->path().string());
        }
        // Directory order is unspecified; sorting makes the same files give the same face.
        std::sort(files->begin(), files->end());
    }
    FontFace* hit = nullptr;
    for (const std::string& f : *files) {
        // Faces opened while searching stay in the store, so later searches reuse them.
        FontFace* face = FontFace::open(f, faceIndexFor(f));
        if (face && face->hasGlyph(cp)) {
            hit = face;
            break;
        }
    }
    (*found)[cp] = hit;
    if (!hit) log::warnf("ui", "no installed font has U+{:04X}; it shows as a box", static_cast<unsigned>(cp));
    return hit;
}

}  // namespace

FT_Library FontFace::library() {
    FaceStore& s = store();
    if (!s.lib && FT_Init_FreeType(&s.lib) != 0) {
        log::error("ui", "FreeType does not start");
        s.lib = nullptr;
    }
    return s.lib;
}

FontFace* FontFace::open(const std::string& path, int index) {
    FaceStore& s = store();
    auto key = std::make_pair(path, index);
    if (auto it = s.faces.find(key); it != s.faces.end()) return it->second;
    FT_Library lib = library();
    FT_Face ft = nullptr;
    if (!lib || FT_New_Face(lib, path.c_str(), index, &ft) != 0) {
        if (s.failed.insert(path).second) log::warnf("ui", "font '{}' cannot be opened", path);
        s.faces[key] = nullptr;
        return nullptr;
    }
    auto* f = new FontFace();
    f->ft_ = ft;
    f->path_ = path;
    f->index_ = index;
    f->id_ = s.nextId++;
    // The size is set before the HarfBuzz font is made, which takes its scale from the face's
    // current size. A width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(ft, 0, 32);
    f->px_ = 32;
    f->hb_ = hb_ft_font_create_referenced(ft);
    hb_ft_font_set_load_flags(f->hb_, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING);
    s.faces[key] = f;
    return f;
}

void FontFace::setPixelSize(int px) {
    if (px == px_) return;
    px_ = px;
    FT_Set_Pixel_Sizes(ft_, 0, static_cast<FT_UInt>(px));
    // HarfBuzz keeps its own scale; without this call it would go on shaping at the old size.
    hb_ft_font_changed(hb_);
}

// FreeType gives these metrics in 1/64 pixel for the size last set: 1856 is 29 pixels. Call
// setPixelSize first.
float FontFace::ascender() const { return static_cast<float>(ft_->size->metrics.ascender) / 64.0f; }
float FontFace::descender() const { return static_cast<float>(ft_->size->metrics.descender) / 64.0f; }
float FontFace::lineHeight() const { return static_cast<float>(ft_->size->metrics.height) / 64.0f; }

std::shared_ptr<Font> Font::system() {
    static std::shared_ptr<Font> sys = [] {
        auto f = std::make_shared<Font>();
        f->name_ = "system";
        auto regular = eng::fonts::fallbackChain(false);
        auto extra = existing(kExtraRegular, std::size(kExtraRegular));
        regular.insert(regular.end(), extra.begin(), extra.end());
        auto bold = eng::fonts::fallbackChain(true);
        auto extraBold = existing(kExtraBold, std::size(kExtraBold));
        bold.insert(bold.end(), extraBold.begin(), extraBold.end());
        // kExtraBold has no Devanagari or Arabic, so bold text may fall back to the regular faces.
        bold.insert(bold.end(), extra.begin(), extra.end());
        appendFaces(f->regular_, regular);
        appendFaces(f->bold_, bold);
        if (f->regular_.empty()) {
            log::error("ui", "no font found: labels stay empty");
            return std::shared_ptr<Font>();
        }
        if (f->bold_.empty()) f->bold_ = f->regular_;
        return f;
    }();
    return sys;
}

std::shared_ptr<Font> Font::fromFile(const std::string& path, int faceIndex) {
    FontFace* face = FontFace::open(path, faceIndex);
    if (!face) return nullptr;
    auto f = std::make_shared<Font>();
    f->name_ = fs::path(path).stem().string();
    f->file_ = path;
    f->regular_.push_back(face);
    // The one face leads both chains, so bold text also starts from it.
    f->bold_.push_back(face);
    if (auto sys = system()) {
        for (FontFace* x : sys->regular_)
            if (x != face) f->regular_.push_back(x);
        for (FontFace* x : sys->bold_)
            if (x != face) f->bold_.push_back(x);
    }
    return f;
}

const std::vector<FontFace*>& Font::faces(bool bold, std::string_view language) const {
    const int cjk = cjkFaceFor(language);
    if (cjk == kSimplified) return faces(bold);
    // One lock for all Fonts guards byLanguage_. The returned reference outlives it because map
    // nodes do not move when others are added.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    auto key = std::make_pair(bold, cjk);
    auto it = byLanguage_.find(key);
    if (it != byLanguage_.end()) return it->second;
    std::vector<FontFace*> chain;
    for (FontFace* f : faces(bold)) {
        FontFace* use = f;
        // Only the collection's default face is exchanged; if the other one does not open, the
        // default stays.
        if (isCjkCollection(f->path()) && f->faceIndex() == kSimplified)
            if (FontFace* other = FontFace::open(f->path(), cjk)) use = other;
        chain.push_back(use);
    }
    return byLanguage_.emplace(key, std::move(chain)).first->second;
}

// The chain comes first, then any installed font, then the chain's first face. Null is returned
// only when the chain is empty as well.
FontFace* Font::faceFor(char32_t cp, bool bold, std::string_view language) const {
    const auto& chain = faces(bold, language);
    for (FontFace* f : chain)
        if (f->hasGlyph(cp)) return f;
    if (FontFace* any = anyInstalledFaceWith(cp)) return any;
    return chain.empty() ? nullptr : chain.front();
}

// Trying preferred first lets neighbouring characters stay in one face. This overload has no
// language, so it searches the default chain.
FontFace* Font::faceFor(char32_t cp, bool bold, FontFace* preferred) const {
    if (preferred && preferred->hasGlyph(cp)) return preferred;
    const auto& chain = faces(bold);
    for (FontFace* f : chain)
        if (f->hasGlyph(cp)) return f;
    if (FontFace* any = anyInstalledFaceWith(cp)) return any;
    return chain.empty() ? nullptr : chain.front();
}

}  // namespace eng::ui
