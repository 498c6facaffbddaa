/*
 * Wraps one ImGui context and turns its output into triangles for the engine's own draw list.
 * noteText collects the characters to be shown, beginFrame rebuilds the font atlas if new ones
 * appeared, and the window and item calls then run until endFrame. endFrame converts ImGui's draw
 * data into self-contained commands with y up, which appendDrawData can add to a draw list until
 * the next frame replaces them. All of it shares one Backend, which shutdownImGui resets to its
 * initial state.
 */
#include "engine/debug/imgui_backend.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/font.h"
#include "engine/ui/font_face.h"
#include "engine/ui/text_layout.h"

namespace eng::debug::detail {

namespace {

// The atlas holds glyphs at these two pixel sizes only; FontSize scales one of them to reach other
// sizes.
constexpr float kSmallFont = 20, kLargeFont = 48;

// One draw call with its own vertices and indices starting at 0, so it does not depend on ImGui's
// buffers, which the next frame reuses.
struct Command {
    std::vector<ui::UiVertex> vertices;
    std::vector<uint32_t> indices;
    ui::detail::ClipBox clip;
};

struct Backend {
    ImGuiContext* context = nullptr;
    std::set<ImWchar> glyphs;
    // Set when glyphs holds characters that the built atlas lacks; the next beginFrame acts on it.
    bool atlasDirty = true;
    std::shared_ptr<Texture2D> atlas;
    ImFont* small = nullptr;
    ImFont* large = nullptr;
    bool inFrame = false;
    std::vector<Command> commands;
    // Display height of the current frame, kept so that endFrame can flip y.
    float height = 1;
};

Backend& be() {
    static auto* b = new Backend();
    return *b;
}

// Reads each file once. A failed read is cached as an empty entry and gives null from then on. Map
// entries do not move, so the returned pointer stays valid while the font atlas refers to the
// bytes.
const std::vector<uint8_t>* fileBytes(const std::string& path) {
    static auto* files = new std::map<std::string, std::vector<uint8_t>>();
    auto it = files->find(path);
    if (it != files->end()) return it->second.empty() ? nullptr : &it->second;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto& slot = (*files)[path] = std::move(data);
    return slot.empty() ? nullptr : &slot;
}

void seedGlyphs(Backend& b) {
    for (ImWchar c = 0x20; c < 0x7F; ++c) b.glyphs.insert(c);
    for (ImWchar c = 0xA0; c <= 0xFF; ++c) b.glyphs.insert(c);
    b.glyphs.insert(0x2026);  // ellipsis, used when text is cut
    // The Unicode replacement character, which ImGui looks for as its fallback glyph.
    b.glyphs.insert(0xFFFD);
}

// Rebuilds the atlas with every character noted so far, from the faces that
// draw them (the first face for Latin, fallbacks merged in for the rest).
void buildAtlas(Backend& b) {
    ImGuiIO& io = ImGui::GetIO();
    // This destroys the ImFont objects, so b.small and b.large must be set again before anything
    // draws.
    io.Fonts->Clear();
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    ImFontGlyphRangesBuilder rb;
    for (ImWchar c : b.glyphs) rb.AddChar(c);
    ImVector<ImWchar> ranges;  // read by Build() below only
    rb.BuildRanges(&ranges);

    std::vector<ui::FontFace*> faces;
    if (auto font = ui::Font::system()) {
        const auto& chain = font->faces(false);
        // left holds the characters no face has covered yet. A later face is kept only if it
        // supplies at least one of them, and the search stops once none remain.
        std::set<ImWchar> left = b.glyphs;
        for (ui::FontFace* f : chain) {
            // The first face is kept even if it covers nothing, because it sets the reference
            // height for the others.
            bool useful = faces.empty();
            for (auto it = left.begin(); it != left.end();) {
                if (f->hasGlyph(*it)) {
                    useful = true;
                    it = left.erase(it);
                } else {
                    ++it;
                }
            }
            if (useful) faces.push_back(f);
            if (left.empty()) break;
        }
    }
    b.small = b.large = nullptr;
    // The FreeType builder sizes a face by its full height (ascender to
    // descender); faces with taller metrics (CJK) would come out small.
    auto heightPerEm = [](const ui::FontFace* f) {
        FT_Face ft = f->ft();
        return ft->units_per_EM > 0 ? static_cast<float>(ft->ascender - ft->descender) / ft->units_per_EM : 1.0f;
    };
    float primary = faces.empty() ? 1.0f : heightPerEm(faces.front());
    for (float size : {kSmallFont, kLargeFont}) {
        ImFont* made = nullptr;
        for (size_t i = 0; i < faces.size(); ++i) {
            const std::vector<uint8_t>* data = fileBytes(faces[i]->path());
            if (!data) continue;
            ImFontConfig cfg;
            // The bytes belong to the fileBytes cache, so the atlas must not free them.
            cfg.FontDataOwnedByAtlas = false;
            cfg.FontNo = static_cast<int>(faces[i]->ft()->face_index);
            // The first readable face creates the font; later ones merge their glyphs into it.
            cfg.MergeMode = made != nullptr;
            cfg.OversampleH = cfg.OversampleV = 1;
            // Enlarges a fallback face in proportion to its height per em so its letters match the
            // first face: with 1.2 for the first and 1.5 for the fallback, size 20 becomes 20 *
            // 1.5 / 1.2 = 25.
            float px = made ? size * heightPerEm(faces[i]) / primary : size;
            ImFont* f = io.Fonts->AddFontFromMemoryTTF(const_cast<uint8_t*>(data->data()), static_cast<int>(data->size()),
                                                       px, &cfg, ranges.Data);
            if (!made) made = f;
        }
        // With no readable face, ImGui's built-in font is used.
        if (!made) made = io.Fonts->AddFontDefault();
        (size == kSmallFont ? b.small : b.large) = made;
    }
    if (!io.Fonts->Build()) {
        log::error("debug", "the debug interface's font atlas does not build; using the built-in font");
        io.Fonts->Clear();
        // Both sizes share one font here; FontSize divides by the font's real size, so text still
        // comes out at the requested height.
        b.small = b.large = io.Fonts->AddFontDefault();
        io.Fonts->Build();
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    b.atlas = std::make_shared<Texture2D>(w, h, "debug font atlas");
    // ImGui's rows go top-down from v = 0; copied as they are, its texture coordinates hold.
    std::copy(pixels, pixels + static_cast<size_t>(w) * h * 4, b.atlas->data());
    b.atlas->apply();
    // ImGui hands this pointer back in each draw command, and endFrame compares it to recognise
    // the atlas.
    io.Fonts->SetTexID(b.atlas.get());
    // The pixels have been copied into the texture, so ImGui's own copy can go.
    io.Fonts->ClearTexData();
    io.FontDefault = b.small;
    b.atlasDirty = false;
}

void ensureContext(Backend& b) {
    if (b.context) {
        ImGui::SetCurrentContext(b.context);
        return;
    }
    b.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(b.context);
    ImGuiIO& io = ImGui::GetIO();
    // A null name stops ImGui from saving window settings to disk, so layout lasts only as long as
    // the context.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "cubemerge";
    io.BackendRendererName = "cubemerge-interface";
    // Lets ImGui exceed 65,536 vertices in a list with 16-bit indices; in return endFrame must add
    // VtxOffset to each index.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 10;
    style.FrameRounding = 8;
    style.WindowBorderSize = 0;
    seedGlyphs(b);
    b.atlasDirty = true;
}

// Picks the atlas font nearest above the size and scales it.
struct FontSize {
    ImFont* font;
    float old;
    explicit FontSize(float px) {
        Backend& b = be();
        // Sizes up to 24 use the small font: 24 scales it by 1.2, while 30 scales the large one by
        // 0.625.
        font = px <= kSmallFont + 4 ? b.small : b.large;
        old = font->Scale;
        // The scale must be set before PushFont, which computes the current text size from it.
        font->Scale = px / font->FontSize;
        ImGui::PushFont(font);
    }
    ~FontSize() {
        ImGui::PopFont();
        font->Scale = old;
    }
};

ImU32 toColor(Color c) {
    // Clamps first, since colours may lie outside [0, 1], then rounds to nearest: 0.5 becomes 128.
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

Color fromColor(ImU32 c) {
    return {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
            static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 24) & 0xFF) / 255.0f};
}

}  // namespace

void noteText(const std::string& utf8) {
    Backend& b = be();
    for (char32_t c : ui::decodeUtf8(utf8)) {
        // Skips control characters, and code points above 0xFFFF, which do not fit a 16-bit
        // ImWchar.
        if (c < 0x20 || c > 0xFFFF) continue;
        if (b.glyphs.insert(static_cast<ImWchar>(c)).second) b.atlasDirty = true;
    }
}

// Answers for the atlas as last built: a character just noted gives false until the next
// beginFrame, as does everything before the first build.
bool atlasHasGlyph(char32_t c) {
    Backend& b = be();
    if (!b.context || !b.small || c > 0xFFFF) return false;
    return b.small->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

bool beginFrame(float width, float height, float dt, Vec2 mouse, bool mouseDown) {
    Backend& b = be();
    ensureContext(b);
    // Must come before NewFrame, because ImGui does not allow the atlas to change during a frame.
    if (b.atlasDirty) buildAtlas(b);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {std::max(1.0f, width), std::max(1.0f, height)};
    io.DeltaTime = dt;
    io.MousePos = {mouse.x, mouse.y};
    io.MouseDown[0] = mouseDown;
    b.height = io.DisplaySize.y;
    ImGui::NewFrame();
    b.inFrame = true;
    return true;
}

bool inFrame() { return be().inFrame; }

void endFrame(const std::function<void(float, float, float, float)>& inputWindow) {
    Backend& b = be();
    if (!b.inFrame) return;
    ImGui::Render();
    b.inFrame = false;
    ImGuiContext& g = *GImGui;
    // Reports the windows that were shown this frame and accept input, in ImGui's coordinates with
    // y down.
    for (ImGuiWindow* w : g.Windows)
        if (w->Active && !w->Hidden && !(w->Flags & ImGuiWindowFlags_NoInputs))
            inputWindow(w->Pos.x, w->Pos.y, w->Size.x, w->Size.y);

    // Cleared before the check below, so a frame without valid draw data draws nothing instead of
    // repeating the old one.
    b.commands.clear();
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid) return;
    float h = b.height;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            if (cmd.TextureId != b.atlas.get()) continue;  // only the font atlas is known here
            Command out;
            // Screen space with y up; the clip box flips the same way.
            out.clip.active = true;
            // Flipping y swaps the edges: at height 600, a clip from 100 to 150 down becomes 450
            // to 500 up, so the old bottom gives the new minimum.
            out.clip.min = {cmd.ClipRect.x, h - cmd.ClipRect.w};
            out.clip.max = {cmd.ClipRect.z, h - cmd.ClipRect.y};
            // Commands share one vertex buffer, so each copies just the vertices it uses and
            // renumbers them from 0. Indices 40, 41, 42, 40, 42, 43 become 0, 1, 2, 0, 2, 3 with
            // four vertices stored.
            std::map<unsigned, uint32_t> remap;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                unsigned v = cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)];
                auto [it, added] = remap.try_emplace(v, static_cast<uint32_t>(out.vertices.size()));
                if (added) {
                    const ImDrawVert& src = list->VtxBuffer[static_cast<int>(v)];
                    out.vertices.push_back({{src.pos.x, h - src.pos.y}, {src.uv.x, src.uv.y}, fromColor(src.col)});
                }
                out.indices.push_back(it->second);
            }
            b.commands.push_back(std::move(out));
        }
    }
}

void clearDrawData() { be().commands.clear(); }

void appendDrawData(ui::DrawList& list) {
    Backend& b = be();
    for (const Command& c : b.commands)
        list.addTriangles(b.atlas, c.vertices.data(), c.vertices.size(), c.indices.data(), c.indices.size(), c.clip);
}

void shutdownImGui() {
    Backend& b = be();
    if (b.context) ImGui::DestroyContext(b.context);
    // Also empties the glyph set and releases this reference to the atlas; the next beginFrame
    // creates a context and seeds them again.
    b = Backend{};
}

bool beginWindow(const std::string& name, float x, float y, float w, float h, bool titleBar, bool background,
                 bool movable, bool takesInput, float& ax, float& ay, float& aw, float& ah) {
    // A movable window takes the given rectangle only when it appears, so a drag is kept
    // afterwards; a fixed one is put back each frame.
    ImGuiCond cond = movable ? ImGuiCond_Appearing : ImGuiCond_Always;
    ImGui::SetNextWindowPos({x, y}, cond);
    ImGui::SetNextWindowSize({w, h}, cond);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    if (!titleBar) flags |= ImGuiWindowFlags_NoTitleBar;
    if (!background) flags |= ImGuiWindowFlags_NoBackground;
    if (!movable) flags |= ImGuiWindowFlags_NoMove;
    if (!takesInput) flags |= ImGuiWindowFlags_NoInputs;
    bool open = ImGui::Begin(name.c_str(), nullptr, flags);
    // Reads back the real rectangle, which differs from the requested one once the window has been
    // dragged.
    ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    ax = p.x;
    ay = p.y;
    aw = s.x;
    ah = s.y;
    return open;
}

void beginBareWindow(const std::string& name, float x, float y, float w, float h, bool takesInput) {
    ImGui::SetNextWindowPos({x, y}, ImGuiCond_Always);
    // An item without input leaves the size to AlwaysAutoResize below.
    if (takesInput) ImGui::SetNextWindowSize({w, h}, ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
    // A bare label's window grows to its text; it takes no input anyway.
    if (!takesInput) flags |= ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_AlwaysAutoResize;
    ImGui::Begin(name.c_str(), nullptr, flags);
    // Begin has already read the padding, so it is restored here and does not affect other
    // windows.
    ImGui::PopStyleVar();
}

void endWindow() { ImGui::End(); }

bool button(const std::string& caption, int id, float x, float y, float w, float h, float fontSize) {
    FontSize f(fontSize);
    ImGui::SetCursorPos({x, y});
    // Makes the button's identity depend on id as well as its caption, so equal captions in one
    // window do not clash.
    ImGui::PushID(id);
    bool clicked = ImGui::Button(caption.c_str(), {w, h});
    ImGui::PopID();
    return clicked;
}

void label(const std::string& text, float x, float y, float, float, float fontSize, Color color) {
    // Labels run past their rectangle rather than wrap or vanish: they are read-outs.
    FontSize f(fontSize);
    ImGui::SetCursorPos({x, y});
    ImGui::PushStyleColor(ImGuiCol_Text, toColor(color));
    // Takes the text literally, so a percent sign in it is not read as a format code.
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopStyleColor();
}

}  // namespace eng::debug::detail
