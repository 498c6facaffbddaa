// Shoots each child of this object, one at a time, through a camera's render
// target into a PNG file. Files are written only inside the data folder, in
// the folder named by exportFolder (relative to it; empty: nothing is written).
// File names come from the child names, cut down to letters, digits, "-", "_"
// and "."; two children whose names come out alike get two files.
// Child switching is done here: the shown child is active, the others not.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

class PhotoShot : public eng::Component {
public:
    static constexpr size_t kMaxNameLength = 64;

    eng::Ref<eng::Camera> mCamera;
    eng::RenderTexturePtr target;  // what the camera draws into (its own target when null)
    std::string exportFolder;      // under the data folder; empty by default
    std::string _LastExportPath;

    std::string typeName() const override { return "PhotoShot"; }
    void onCreate() override;

    int ShownIndex() const { return shown_; }
    void ShowIndex(int index);
    void NextIndex();
    void PreviewIndex();

    // One PNG per child; ignored while a shoot is under way. Without a drawing
    // backend it logs and writes nothing.
    void ShootPhotos();
    bool Shooting() const { return eng::isRunning(shooting_); }

    // Writes the picture as PNG to a path inside the data folder (relative to
    // it); other paths are refused with an error.
    bool Save(const std::string& path, const eng::Texture2D& picture);

    // The folder under the data folder, or nothing (logged) for an absolute
    // path, "..", or a link leading out.
    static std::optional<std::filesystem::path> ResolveInsideDataDir(const std::string& relative);
    // A safe file stem for a child name; empty gives "photo_" + index.
    static std::string SafeFileName(const std::string& childName, int index);

private:
    eng::Sequence shoot(std::filesystem::path folder);
    int childCount() const;

    int shown_ = 0;
    eng::SequenceHandle shooting_;
};
