/*
 * Joins a figure's shown body zones into one skinned mesh with a submesh per material, so that
 * zones of one material draw together. AddZoneBatch sets up the renderer and makes the first join;
 * from then on LateUpdate calls Refresh, which takes a snapshot of the zones' meshes and materials
 * and stops unless it differs from the last one. On a change it rebuilds the whole mesh through
 * Append and marks each zone's renderer as batched or not.
 */
#include "art/figure/ZoneBatch.h"

#include <map>

#include "art/figure/Figure.h"
#include "engine/core/Node.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace art {
namespace {

// Append reads one submesh and copies bone numbers unchanged, so a zone must have a single submesh
// and the same bone list as the figure.
bool Joinable(const eng::SkinnedMeshRenderer& r, const FigureBody& body) {
    return r.mesh && r.mesh->skinned() && r.mesh->submeshCount() == 1 && r.bones == body.bones;
}

// Appends `part` (one submesh) to `out`'s submesh `into`, filling lists `part` lacks so that every list
// stays as long as the positions.
void Append(eng::Mesh& out, const eng::Mesh& part, std::size_t into) {
    // Taken before the insert: with 100 vertices already there, the part's index 3 becomes 103.
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    const std::size_t n = part.positions.size();
    out.positions.insert(out.positions.end(), part.positions.begin(), part.positions.end());
    auto fill = [n](auto& dst, const auto& src, auto value) {
        if (src.size() == n)
            dst.insert(dst.end(), src.begin(), src.end());
        else
            dst.insert(dst.end(), n, value);
    };
    fill(out.normals, part.normals, glm::vec3(0, 1, 0));
    fill(out.uvs, part.uvs, glm::vec2(0));
    fill(out.colors, part.colors, glm::vec4(1));
    fill(out.boneIndices, part.boneIndices, glm::u16vec4(0));
    fill(out.boneWeights, part.boneWeights, glm::vec4(1, 0, 0, 0));
    auto& indices = out.submeshes[into];
    for (std::uint32_t i : part.submeshes[0]) indices.push_back(base + i);
}

}  // namespace

void ZoneBatch::LateUpdate() { Refresh(); }

void ZoneBatch::Refresh() {
    FigureBody* fb = body.Get();
    eng::SkinnedMeshRenderer* out = renderer.Get();
    if (!fb || !out) return;
    std::vector<Shown>& now = next_;  // kept between frames, so that a frame with no change allocates nothing
    now.assign(fb->zones.size(), Shown{});
    for (std::size_t z = 0; z < fb->zones.size(); ++z) {
        eng::SkinnedMeshRenderer* r = fb->zones[z].Get();
        if (z == figure::kFaceZone || !r || !r->enabled() || !r->node().activeSelf() || !Joinable(*r, *fb))
            continue;
        now[z] = {r->mesh.get(), r->MaterialFor(0)};
    }
    if (now == shown_) return;
    // The old snapshot lands in next_, where the next call overwrites it and reuses its storage.
    shown_.swap(now);
    ++rebuilds_;

    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "Body zones";
    std::vector<std::shared_ptr<eng::Material>> materials;
    std::map<const eng::Material*, std::size_t> submeshOf;
    for (std::size_t z = 0; z < fb->zones.size(); ++z) {
        eng::SkinnedMeshRenderer* r = fb->zones[z].Get();
        if (!r) continue;
        const bool joined = shown_[z].mesh && shown_[z].material;
        // Cleared as well as set, since a zone left out now may have been joined last time.
        r->batched = joined;
        if (!joined) continue;
        // Materials and submeshes grow together, so one number serves both: zones with materials
        // A, B, A go to submeshes 0, 1, 0.
        auto [it, added] = submeshOf.emplace(shown_[z].material, materials.size());
        if (added) {
            materials.push_back(r->materials.front());
            mesh->submeshes.emplace_back();
        }
        Append(*mesh, *r->mesh, it->second);
    }
    mesh->RecalculateBounds();
    out->mesh = mesh->positions.empty() ? nullptr : std::move(mesh);
    out->materials = std::move(materials);
}

ZoneBatch& AddZoneBatch(FigureBody& body) {
    eng::Node& holder = body.node().AddChild("BodyZones");
    auto& renderer = holder.Add<eng::SkinnedMeshRenderer>();
    body.Bind(renderer);
    auto& batch = body.node().Add<ZoneBatch>();
    batch.body = &body;
    batch.renderer = &renderer;
    // Must follow the two assignments, as Refresh returns at once while either reference is null.
    batch.Refresh();
    return batch;
}

}  // namespace art
