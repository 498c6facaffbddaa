/*
 * Keeps a mesh's index lists, derives normals and bounds from its arrays, and hands its GPU slot
 * back on destruction. Replacing lists, clearing and recomputing normals raise the version, so the
 * stale GPU copy can be noticed. Writes through mutableIndices or straight into the vertex arrays
 * do not, so the caller must follow them with markChanged().
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace eng {

namespace {
Mesh::GpuRelease g_release = nullptr;
// Gives indices() something to return by reference when the submesh is out of range.
const std::vector<uint32_t> kNoIndices;
}  // namespace

void Mesh::setGpuRelease(GpuRelease fn) { g_release = fn; }

Mesh::~Mesh() {
    // Slot 0 means never uploaded, so there is nothing to release.
    if (gpuSlot && g_release) g_release(*this);
}

void Mesh::setSubMeshCount(int n) {
    submeshes_.resize(static_cast<size_t>(std::max(1, n)));
    markChanged();
}

void Mesh::setIndices(std::vector<uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    if (submesh >= subMeshCount()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
    submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    markChanged();
}

const std::vector<uint32_t>& Mesh::indices(int submesh) const {
    return submesh >= 0 && submesh < subMeshCount() ? submeshes_[static_cast<size_t>(submesh)] : kNoIndices;
}

// A negative submesh means 0. Growing the list count can invalidate references returned earlier.
std::vector<uint32_t>& Mesh::mutableIndices(int submesh) {
    if (submesh >= subMeshCount()) submeshes_.resize(static_cast<size_t>(std::max(0, submesh)) + 1);
    return submeshes_[static_cast<size_t>(std::max(0, submesh))];
}

void Mesh::clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    uv1.clear();
    uv2.clear();
    uv3.clear();
    tangents.clear();
    for (auto& s : submeshes_) s.clear();
    markChanged();
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    for (auto& list : submeshes_) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
            // One bad index skips its whole triangle.
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            // Clockwise front faces in a left-handed world: (b-a) x (c-a) points outward.
            Vec3 n = Vec3::cross(positions[b] - positions[a], positions[c] - positions[a]);
            // The cross product is left unnormalized, so larger triangles weigh more. Corners
            // (0,0,0), (0,1,0), (1,0,0) add (0,0,-1) to each.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (auto& n : normals) n = n.normalized();
    markChanged();
}

Vec3 Mesh::boundsMin() const {
    if (positions.empty()) return {};
    Vec3 m = positions[0];
    for (const Vec3& p : positions) m = {std::min(m.x, p.x), std::min(m.y, p.y), std::min(m.z, p.z)};
    return m;
}

Vec3 Mesh::boundsMax() const {
    if (positions.empty()) return {};
    Vec3 m = positions[0];
    for (const Vec3& p : positions) m = {std::max(m.x, p.x), std::max(m.y, p.y), std::max(m.z, p.z)};
    return m;
}

}  // namespace eng
