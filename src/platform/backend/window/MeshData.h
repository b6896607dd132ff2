#pragma once
// The unit meshes of the engine's shapes as flat-shaded triangle lists: every triangle has its
// own face normal, which gives the clean low-poly look. Built on the CPU; the renderer uploads.

#include "platform/engine/render/Render.h"

#include <vector>

namespace engine::window {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// How finely a round shape is cut: `Coarse` has half the faces round and fewer along, for a
/// shape too small on screen for its facets to show.
enum class MeshDetail { Fine, Coarse };

/// The triangles of a 1 x 1 x 1 shape centred on the origin (a plane lies at y = 0, facing up;
/// cylinder and capsule stand along y). Each triangle is wound counter-clockwise seen from
/// outside, and its three vertices share the outward face normal. Boxes, planes and wedges are
/// the same in either detail.
std::vector<MeshVertex> buildMesh(MeshShape shape, MeshDetail detail = MeshDetail::Fine);

/// The unit plane cut into `across` x `along` cells (x by z, the same texture coordinates), for a
/// plane too large for what its corners work out (the fog) to hold across it.
std::vector<MeshVertex> buildPlaneGrid(int across, int along);

} // namespace engine::window
