// Triangle meshes: vertex arrays plus one index list per submesh. A renderer
// draws submesh i with its material slot i (the last slot covers any extra
// submeshes). After editing the arrays call markChanged() so the GPU copy is
// refreshed; an unchanged mesh is uploaded once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace eng {

class Mesh {
public:
    explicit Mesh(std::string name = {}) : name(std::move(name)) {}
    virtual ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    // Missing normals, uvs or colours default to (0,0,-1), (0,0) and white.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    // Extra channels for programs of one's own; missing ones read as zero.
    std::vector<Vec2> uv1, uv2, uv3;
    std::vector<Vec4> tangents;
    bool hasExtraChannels() const { return !uv1.empty() || !uv2.empty() || !uv3.empty() || !tangents.empty(); }
    // Changes every frame (lines, particles): the backend streams it.
    bool dynamic = false;

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void setSubMeshCount(int n);
    void setIndices(std::vector<uint32_t> indices, int submesh = 0);
    const std::vector<uint32_t>& indices(int submesh = 0) const;
    std::vector<uint32_t>& mutableIndices(int submesh = 0);
    size_t vertexCount() const { return positions.size(); }
    // Empties the arrays, keeping their capacity.
    void clear();

    // Smooth normals from the triangles of every submesh.
    void recalculateNormals();
    // Axis-aligned box of the positions.
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;

    void markChanged() { ++version_; }
    unsigned version() const { return version_; }

    // Backend slot (0 = not uploaded) and the version it holds.
    mutable unsigned gpuSlot = 0;
    mutable unsigned gpuVersion = 0;
    mutable unsigned gpuOwner = 0;  // which backend instance the slot belongs to
    using GpuRelease = void (*)(const Mesh&);
    static void setGpuRelease(GpuRelease fn);

private:
    std::vector<std::vector<uint32_t>> submeshes_{1};
    unsigned version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
