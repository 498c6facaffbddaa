/*
 * Steps through the object's children one at a time and writes a PNG of each from a render target
 * into a folder under the data folder. ShootPhotos checks its conditions and then starts the shoot
 * sequence, which shows a child, waits for the frame to be drawn, reads the pixels back and saves
 * them. Both it and Save go through ResolveInsideDataDir, so a path that leads elsewhere is
 * refused before anything is written.
 */
#include "ui/general/photo_shot.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/data_dir.h"
#include "engine/render/render_system.h"
#include "engine/scene/gameobject.h"

namespace fs = std::filesystem;

namespace {

// path lies in root (both made absolute, links resolved as far as they exist).
bool inside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // Compares whole path parts, not characters, so /a/data2 does not count as inside /a/data. The
    // path lies inside when every part of the root was matched; the root itself passes too.
    auto [ri, pi] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
    return ri == r.end();
}

}  // namespace

std::optional<fs::path> PhotoShot::ResolveInsideDataDir(const std::string& relative) {
    fs::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        eng::log::errorf("PhotoShot", "refused path '{}': it must be relative to the data folder", relative);
        return std::nullopt;
    }
    // Refuses any '..' part, even one that would stay inside, such as a/../b. Links are left to
    // the check on the resolved path below.
    for (const auto& part : rel)
        if (part == "..") {
            eng::log::errorf("PhotoShot", "refused path '{}': '..' is not allowed", relative);
            return std::nullopt;
        }
    fs::path root = eng::platform::dataDir();
    fs::path full = root / rel;
    if (!inside(root, full)) {
        eng::log::errorf("PhotoShot", "refused path '{}': it leads out of the data folder", relative);
        return std::nullopt;
    }
    return full;
}

// Keeps ASCII-style letters, digits, '-', '_' and '.', then strips leading dots: "..Cube/1"
// becomes "Cube1". A name with nothing left falls back to its index, as in "photo_3".
std::string PhotoShot::SafeFileName(const std::string& childName, int index) {
    std::string out;
    for (unsigned char c : childName) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') out.push_back(static_cast<char>(c));
        if (out.size() >= kMaxNameLength) break;
    }
    size_t dots = out.find_first_not_of('.');
    out = dots == std::string::npos ? std::string() : out.substr(dots);
    if (out.empty()) out = "photo_" + std::to_string(index);
    return out;
}

int PhotoShot::childCount() const { return static_cast<int>(transform()->children().size()); }

void PhotoShot::ShowIndex(int index) {
    const auto& children = transform()->children();
    if (children.empty()) return;
    int n = static_cast<int>(children.size());
    // The remainder of a negative number is negative in C++, hence the second step: with 5
    // children, -1 gives 4 and 5 gives 0.
    shown_ = ((index % n) + n) % n;
    for (int i = 0; i < n; ++i) children[i]->gameObject()->setActive(i == shown_);
}

void PhotoShot::NextIndex() { ShowIndex(shown_ + 1); }
void PhotoShot::PreviewIndex() { ShowIndex(shown_ - 1); }

void PhotoShot::onCreate() {
    for (eng::Transform* child : transform()->children()) {
        eng::GameObject* go = child->gameObject();
        size_t space = go->name().find(' ');
        // Cuts the name at its first space, so "Cube (1)" and "Cube (2)" both become "Cube"; shoot
        // tells such twins apart by a suffix.
        if (space != std::string::npos) go->setName(go->name().substr(0, space));
    }
    ShowIndex(0);
}

bool PhotoShot::Save(const std::string& path, const eng::Texture2D& picture) {
    auto full = ResolveInsideDataDir(path);
    if (!full) return false;
    if (!eng::render::savePng(picture, full->string())) return false;
    // Changes only after a successful write, so a failed save keeps the earlier path.
    _LastExportPath = full->string();
    return true;
}

void PhotoShot::ShootPhotos() {
    if (Shooting()) {
        eng::log::warn("PhotoShot", "a shoot is under way; ignored");
        return;
    }
    if (exportFolder.empty()) {
        eng::log::warn("PhotoShot", "路径" + exportFolder + "不存在");
        return;
    }
    auto folder = ResolveInsideDataDir(exportFolder);
    if (!folder) return;
    std::error_code ec;
    // The folder has to exist already; it is not created here.
    if (!fs::is_directory(*folder, ec)) {
        eng::log::warn("PhotoShot", "路径" + folder->string() + "不存在");
        return;
    }
    if (!eng::render::drawsPixels()) {
        eng::log::error("PhotoShot", "no drawing backend: no photos taken");
        return;
    }
    if (!target && !(mCamera && mCamera->targetTexture)) {
        eng::log::error("PhotoShot", "no render target to shoot from");
        return;
    }
    // Gives a camera without a texture the one that shoot will read, so its drawing lands there.
    if (mCamera && target && !mCamera->targetTexture) mCamera->targetTexture = target;
    shooting_ = eng::startSequence(this, shoot(*folder));
}

eng::Sequence PhotoShot::shoot(fs::path folder) {
    std::set<std::string> used;
    const int n = childCount();
    // Children can go away while the sequence waits, so the count is checked again each round;
    // ones added after the start are not shot.
    for (int i = 0; i < n && i < childCount(); ++i) {
        ShowIndex(i);
        // Without this wait the pixels would still show the child before this one.
        co_await eng::endOfFrame();
        eng::RenderTexturePtr source = target ? target : (mCamera ? mCamera->targetTexture : nullptr);
        if (!source) {
            eng::log::error("PhotoShot", "the render target went away; shoot stopped");
            co_return;
        }
        auto picture = eng::render::readPixels(*source);
        if (!picture) {
            eng::log::error("PhotoShot", "could not read the render target; shoot stopped");
            co_return;
        }
        // Fetched anew after the wait, and the index checked, because the list may have shrunk
        // meanwhile.
        const auto& children = transform()->children();
        if (i >= static_cast<int>(children.size())) co_return;
        std::string stem = SafeFileName(children[i]->gameObject()->name(), i);
        std::string name = stem;
        // Three children named "Cube" give Cube, Cube_1 and Cube_2 within one shoot.
        for (int k = 1; used.count(name); ++k) name = stem + "_" + std::to_string(k);
        used.insert(name);
        fs::path file = folder / (name + ".png");
        // A failed write skips this photo and the shoot goes on.
        if (eng::render::savePng(*picture, file.string())) _LastExportPath = file.string();
    }
}
