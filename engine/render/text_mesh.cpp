/*
 * Keeps a picture of a string on a quad and redraws it only after a change that affects it.
 * Setters mark the mesh dirty; picture, size and meshForCamera all go through refresh, which draws
 * with the installed painter when shaping is on and with TextPicture otherwise. A shared list of
 * live meshes lets a new painter reach the shaped ones; neither list nor painter is locked.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace eng {

namespace {
TextMeshPainter& painter() {
    static TextMeshPainter p;
    return p;
}
std::vector<TextMesh*>& liveMeshes() {
    static std::vector<TextMesh*> v;
    return v;
}
}  // namespace

void TextMesh::setPainter(TextMeshPainter p) {
    painter() = std::move(p);
    repaintAll();
}
bool TextMesh::hasPainter() { return static_cast<bool>(painter()); }
void TextMesh::repaintAll() {
    // Unshaped meshes keep their picture, since no painter drew it; turning shaping on later marks
    // them dirty anyway.
    for (TextMesh* m : liveMeshes())
        if (m->shaping_) m->dirty_ = true;
}

// The list holds raw pointers, so a mesh has to leave it before its memory goes.
TextMesh::~TextMesh() { std::erase(liveMeshes(), this); }

void TextMesh::setFontFile(std::string path) {
    if (path == fontFile_) return;
    fontFile_ = std::move(path);
    dirty_ = true;
}

void TextMesh::setShaping(bool on) {
    if (on == shaping_) return;
    shaping_ = on;
    dirty_ = true;
}

void TextMesh::setLanguage(std::string tag) {
    if (tag == language_) return;
    language_ = std::move(tag);
    dirty_ = true;
}

TextMesh::TextMesh() {
    liveMeshes().push_back(this);
    setSharedMaterial(std::make_shared<Material>(ShaderKind::Text, "Text"));
    quad_.normals.assign(4, Vec3{0, 0, -1});
    quad_.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad_.positions.assign(4, Vec3{});
    quad_.setIndices({0, 3, 2, 0, 2, 1});
}

void TextMesh::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void TextMesh::setFontSize(int pixels) {
    // Clamped before the comparison, so asking for 600 twice, kept as 512, redraws once.
    pixels = std::clamp(pixels, 1, 512);
    if (pixels == fontSize_) return;
    fontSize_ = pixels;
    dirty_ = true;
}

void TextMesh::setAlignment(TextAlign a) {
    if (a == alignment_) return;
    alignment_ = a;
    dirty_ = true;
}

void TextMesh::setBold(bool b) {
    if (b == bold_) return;
    bold_ = b;
    dirty_ = true;
}

Color TextMesh::color() const { return sharedMaterial(0) ? sharedMaterial(0)->color() : Color::white(); }

void TextMesh::setColor(Color c) {
    if (materialCount() == 0) setSharedMaterial(std::make_shared<Material>(ShaderKind::Text, "Text"));
    material(0)->setColor(c);
}

TexturePtr TextMesh::picture() {
    refresh();
    return picture_;
}

Vec2 TextMesh::size() {
    refresh();
    if (!picture_) return {};
    // With characterSize 1 and 64 pixel lines, a picture 132 pixels high, clear padding included,
    // stands 132 / 64 = 2.06 units. The floor covers a painter that reports a line height of zero.
    float unitsPerPixel = characterSize / std::max(1.0f, lineHeightPx_);
    return {static_cast<float>(picture_->width()) * unitsPerPixel, static_cast<float>(picture_->height()) * unitsPerPixel};
}

void TextMesh::refresh() {
    if (!dirty_) return;
    // Cleared before drawing, so a failed picture stays null until the next change instead of
    // being tried on every call.
    dirty_ = false;
    picture_.reset();
    if (text_.empty()) return;
    if (const TextMeshPainter& paint = painter(); paint && shaping_) {
        TextMeshPicture pic = paint({text_, fontSize_, alignment_, bold_, fontFile_, language_});
        picture_ = pic.texture;
        lineHeightPx_ = pic.lineHeight;
    } else {
        TextPictureOptions o;
        o.align = alignment_;
        o.bold = bold_;
        // Drawn white, so the material's colour does the tinting and setColor needs no new
        // picture.
        picture_ = TextPicture::render(text_, fontSize_, Color::white(), o);
        // One line of text is characterSize high.
        lineHeightPx_ = TextPicture::measure("Ag", fontSize_, bold_).y;
    }
    if (!picture_) return;
    if (materialCount() == 0) setSharedMaterial(std::make_shared<Material>(ShaderKind::Text, "Text"));
    material(0)->setMainTexture(picture_);
}

const Mesh* TextMesh::meshForCamera(const Camera&, Mat4& model) {
    Vec2 sz = size();
    if (!picture_) return nullptr;
    // Relies on TextAnchor listing three columns per row, top row first: LowerRight is 8, giving
    // fx 1 and fy 0, so the quad extends left and up from the origin.
    int a = static_cast<int>(anchor);
    float fx = (a % 3) * 0.5f;        // 0 left, 0.5 centre, 1 right
    float fy = 1.0f - (a / 3) * 0.5f;  // 1 upper, 0.5 middle, 0 lower
    float x0 = -fx * sz.x, y0 = -fy * sz.y;
    Vec3 p[4] = {{x0, y0, 0}, {x0 + sz.x, y0, 0}, {x0 + sz.x, y0 + sz.y, 0}, {x0, y0 + sz.y, 0}};
    // characterSize and anchor are plain fields that mark nothing dirty, so the corners are worked
    // out on every call and the mesh is marked changed only when they differ.
    if (!std::equal(p, p + 4, quad_.positions.begin())) {
        quad_.positions.assign(p, p + 4);
        quad_.markChanged();
    }
    model = transform()->localToWorldMatrix();
    return &quad_;
}

}  // namespace eng
