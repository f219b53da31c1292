/*
 * Turns per-vertex lists and per-submesh index lists into one interleaved vertex buffer and one
 * index buffer, and draws ranges of the latter. The link between editing and drawing is version_:
 * MarkChanged raises it, Bind compares it with uploaded_ and uploads on a difference, and the
 * upward order of the triangles holds while it equals orderedVersion_. Bind has to succeed before
 * DrawSubmesh, since it fills ranges_ and leaves the vertex array bound. MeshBuilder collects its
 * vertices in a private staged mesh and Build moves the lists into the target, so a builder can be
 * used again afterwards.
 */
#include "engine/render/Mesh.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "engine/render/Gl.h"

namespace eng {

// ---- Bounds

void Bounds::Add(const glm::vec3& p) {
    // The first point replaces the zeros the box starts with. Without this, points at 2 and 3
    // would give a box from 0 to 3.
    if (!valid) {
        min = max = p;
        valid = true;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

// All eight corners are needed because a rotation can make any of them the outermost. The result
// encloses the turned box and may be larger than the geometry: a unit square turned by 45 degrees
// grows from 1 to about 1.41 across. w is dropped without a divide, so m is taken to be affine.
Bounds Bounds::Transformed(const glm::mat4& m) const {
    Bounds out;
    // An empty box stays empty; otherwise its zero corners would turn into a valid point at m's
    // translation.
    if (!valid) return out;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the side per axis: i = 5 (binary 101) takes max.x, min.y, max.z.
        const glm::vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        out.Add(glm::vec3(m * glm::vec4(corner, 1)));
    }
    return out;
}

// ---- Mesh

Mesh::~Mesh() { ReleaseGpu(); }

std::int64_t Mesh::triangleCount() const {
    std::int64_t n = 0;
    // Whole triangles count, so a list of 7 indices gives 2.
    for (auto& s : submeshes) n += static_cast<std::int64_t>(s.size() / 3);
    return n;
}

std::int64_t Mesh::triangleCount(int submesh) const {
    if (submesh < 0 || submesh >= submeshCount()) return 0;
    return static_cast<std::int64_t>(submeshes[static_cast<std::size_t>(submesh)].size() / 3);
}

// The vertex array and buffers stay allocated for the next upload to reuse. A negative count is
// taken as zero, and the bounds become empty until RecalculateBounds runs.
void Mesh::Clear(int submeshCount) {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    boneIndices.clear();
    boneWeights.clear();
    submeshes.assign(static_cast<std::size_t>(std::max(submeshCount, 0)), {});
    bounds = {};
    MarkChanged();
}

// Covers each position, whether or not a triangle uses it. The version stays as it is, because the
// bounds are not part of what is uploaded.
void Mesh::RecalculateBounds() {
    bounds = {};
    for (auto& p : positions) bounds.Add(p);
}

// Sums the unnormalised face normals at each vertex, then scales the sums to length 1. Vertices
// are told apart by index, so two at the same position keep separate normals and the edge between
// them stays hard. The version changes, which ends an upward order: call this before
// OrderTrianglesUpward.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0));
    for (auto& s : submeshes)
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const auto a = s[i], b = s[i + 1], c = s[i + 2];
            // This can run before Validate has seen the lists, so a triangle with an index past
            // the end is passed over here instead of reading outside positions.
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            // Clockwise from outside in a left-handed space: (b - a) x (c - a) points out. Its length is
            // twice the area, which weights the mean.
            const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex without triangles, or whose face normals cancel out, has no direction to
        // normalise; it gets straight up, which avoids a division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    MarkChanged();
}

std::string Mesh::Validate() const {
    const std::size_t n = positions.size();
    // A length of zero means the mesh lacks that attribute, which is allowed.
    auto bad = [n](std::size_t size) { return size != 0 && size != n; };
    if (bad(normals.size())) return "normals and positions differ in length";
    if (bad(uvs.size())) return "uvs and positions differ in length";
    if (bad(colors.size())) return "colors and positions differ in length";
    if (bad(boneIndices.size()) || bad(boneWeights.size()))
        return "bone lists and positions differ in length";
    // skinned() needs both lists, so a lone one would otherwise be left out of the upload without
    // a word.
    if (boneIndices.empty() != boneWeights.empty()) return "bone indices without weights, or the reverse";
    for (std::size_t s = 0; s < submeshes.size(); ++s) {
        if (submeshes[s].size() % 3 != 0) return fmt::format("submesh {} is not a list of triangles", s);
        for (auto i : submeshes[s])
            if (i >= n) return fmt::format("submesh {} uses vertex {} of {}", s, i, n);
    }
    return {};
}

// Makes no GL call when nothing was uploaded, so a mesh that was never drawn can be destroyed
// without touching the graphics card. version_ starts at 1, so uploaded_ = 0 forces the next Bind
// to upload again, and the empty ranges_ makes DrawSubmesh draw nothing.
void Mesh::ReleaseGpu() {
    if (vao_) {
        GLuint a = vao_;
        glDeleteVertexArrays(1, &a);
    }
    GLuint b[2] = {vbo_, ibo_};
    if (vbo_ || ibo_) glDeleteBuffers(2, b);
    vao_ = vbo_ = ibo_ = 0;
    uploaded_ = 0;
    ranges_.clear();
}

bool Mesh::Bind() {
    if (uploaded_ == version_) {
        glBindVertexArray(vao_);
        return true;
    }
    // A refused version is not validated again, which keeps the log to one line instead of one per
    // frame. MarkChanged moves version_ past refusedVersion_ and so earns the mesh another try.
    if (refused_ && uploaded_ == 0 && version_ == refusedVersion_) return false;
    if (std::string why = Validate(); !why.empty()) {
        spdlog::error("Mesh '{}' cannot be drawn: {}", name, why);
        // Drops the buffers of an earlier, valid version too, so that stale geometry is not drawn
        // in place of the refused lists.
        ReleaseGpu();
        refused_ = true;
        refusedVersion_ = version_;
        return false;
    }
    refused_ = false;

    // One interleaved buffer with the attributes the mesh has.
    const bool hasN = !normals.empty(), hasUv = !uvs.empty(), hasC = !colors.empty(), hasS = skinned();
    // Offsets follow from the attributes present. With normals and uvs the stride is 12 + 12 + 8 =
    // 32 bytes, with everything it is 60. An absent attribute shares its offset with the next one,
    // but nothing is written or read through it.
    std::size_t stride = 12;
    const std::size_t offN = stride;
    if (hasN) stride += 12;
    const std::size_t offUv = stride;
    if (hasUv) stride += 8;
    const std::size_t offC = stride;
    if (hasC) stride += 4;
    const std::size_t offB = stride;
    if (hasS) stride += 8;
    const std::size_t offW = stride;
    if (hasS) stride += 16;

    std::vector<std::uint8_t> data(stride * positions.size());
    for (std::size_t v = 0; v < positions.size(); ++v) {
        std::uint8_t* p = data.data() + v * stride;
        std::memcpy(p, &positions[v], 12);
        if (hasN) std::memcpy(p + offN, &normals[v], 12);
        if (hasUv) std::memcpy(p + offUv, &uvs[v], 8);
        if (hasC) {
            // Colours are stored as bytes, so values outside 0..1 are clamped. Adding 0.5 before
            // the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5,
            // cut to 255.
            const glm::vec4 c = glm::clamp(colors[v], 0.0f, 1.0f) * 255.0f + 0.5f;
            const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                          static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)};
            std::memcpy(p + offC, rgba, 4);
        }
        if (hasS) {
            std::memcpy(p + offB, &boneIndices[v], 8);
            std::memcpy(p + offW, &boneWeights[v], 16);
        }
    }
    std::vector<std::uint32_t> indices;
    ranges_.clear();
    for (auto& s : submeshes) {
        // Taken before the indices are appended, so the size so far is this submesh's start: lists
        // of 6 and 9 indices give (0, 6) and (6, 9). Empty submeshes get a range as well, which
        // keeps ranges_ in step with submeshes.
        ranges_.emplace_back(static_cast<std::uint32_t>(indices.size()),
                             static_cast<std::uint32_t>(s.size()));
        indices.insert(indices.end(), s.begin(), s.end());
    }

    if (!vao_) {
        GLuint a = 0, b[2] = {0, 0};
        glGenVertexArrays(1, &a);
        glGenBuffers(2, b);
        vao_ = a;
        vbo_ = b[0];
        ibo_ = b[1];
    }
    // The vertex array has to be bound first: it records the element buffer binding, and each
    // attribute pointer below records the buffer bound to GL_ARRAY_BUFFER at that moment.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size()), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                 GL_STATIC_DRAW);
    const auto s = static_cast<GLsizei>(stride);
    // GL takes an offset into the bound buffer in the place of a pointer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto at = [](std::size_t off) { return reinterpret_cast<const void*>(off); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s, at(0));
    auto attrib = [&](GLuint loc, bool has, auto&& enable) {
        if (has) {
            glEnableVertexAttribArray(loc);
            enable();
        } else {
            // The vertex array is reused between uploads, so an attribute the previous version had
            // may still be enabled and would read with an outdated layout.
            glDisableVertexAttribArray(loc);
        }
    };
    attrib(1, hasN, [&] { glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s, at(offN)); });
    attrib(2, hasUv, [&] { glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, s, at(offUv)); });
    // GL_TRUE maps the bytes 0..255 back to 0..1 for the shader.
    attrib(3, hasC, [&] { glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, at(offC)); });
    attrib(4, hasS, [&] { glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, s, at(offB)); });
    attrib(5, hasS, [&] { glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, s, at(offW)); });
    uploaded_ = version_;
    return true;
}

// Works on the ranges of the last upload, not on the current lists, and relies on Bind having left
// this mesh's vertex array bound. The limit counts triangles: a range of 12 indices with
// maxTriangles = 3 is cut to 9 indices and returns 3, while a limit of 0 draws nothing.
std::int64_t Mesh::DrawSubmesh(int submesh, std::int64_t maxTriangles) const {
    if (submesh < 0 || submesh >= static_cast<int>(ranges_.size())) return 0;
    auto [first, count] = ranges_[static_cast<std::size_t>(submesh)];
    if (maxTriangles >= 0)
        count = static_cast<std::uint32_t>(std::min<std::int64_t>(count, maxTriangles * 3));
    if (count == 0) return 0;
    // GL wants bytes, and an index takes 4: a submesh starting at index 6 begins at byte 24.
    const std::size_t offset = static_cast<std::size_t>(first) * 4;
    // GL takes an offset into the bound index buffer in the place of a pointer.
    // NOLINTBEGIN(performance-no-int-to-ptr)
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(offset));
    // NOLINTEND(performance-no-int-to-ptr)
    return count / 3;
}

// Sorts (lowest y, triangle number) pairs and copies the index triples over in that order, filling
// lowest_ in parallel for TrianglesBelow. Triangles whose lowest points are at 2, 0 and 1 end up
// as second, third, first, with lowest_ holding 0, 1, 2. Heights are in mesh space.
void Mesh::OrderTrianglesUpward() {
    lowest_.assign(submeshes.size(), {});
    const auto lowestY = [this](const std::uint32_t* t) {
        // Indices past the end are skipped; a triangle with no usable index keeps this maximum and
        // sorts last.
        float y = std::numeric_limits<float>::max();
        for (int k = 0; k < 3; ++k)
            if (t[k] < positions.size()) y = std::min(y, positions[t[k]].y);
        return y;
    };
    std::vector<std::pair<float, std::size_t>> order;
    for (std::size_t s = 0; s < submeshes.size(); ++s) {
        auto& list = submeshes[s];
        const std::size_t n = list.size() / 3;
        order.clear();
        for (std::size_t t = 0; t < n; ++t) order.emplace_back(lowestY(&list[t * 3]), t);
        // Stable, so triangles of equal height keep their relative order.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::uint32_t> sorted;
        sorted.reserve(list.size());
        for (const auto& [y, t] : order) {
            sorted.insert(sorted.end(), list.begin() + static_cast<std::ptrdiff_t>(t * 3),
                          list.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
            lowest_[s].push_back(y);
        }
        // One or two leftover indices are carried over, so Validate still reports the incomplete
        // list.
        sorted.insert(sorted.end(), list.begin() + static_cast<std::ptrdiff_t>(n * 3), list.end());
        list = std::move(sorted);
    }
    // The version has to be raised before it is recorded; the other way round orderedUpward()
    // would be false at once.
    MarkChanged();
    orderedVersion_ = version_;
}

// The result suits DrawSubmesh's maxTriangles. With lowest points 0, 0.5, 0.5, 2 and y = 0.5 it is
// 1, since a triangle that starts exactly at y is not below it; with y = 1 it is 3.
std::int64_t Mesh::TrianglesBelow(int submesh, float y) const {
    if (submesh < 0 || submesh >= submeshCount()) return 0;
    if (!orderedUpward()) return triangleCount(submesh);
    const auto& l = lowest_[static_cast<std::size_t>(submesh)];
    return std::lower_bound(l.begin(), l.end(), y) - l.begin();
}

// ---- MeshBuilder

std::uint32_t MeshBuilder::Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                                  const glm::vec4& color) {
    // Build leaves the staged mesh without submeshes, so whichever of Vertex and Triangle comes
    // first opens one.
    if (staged_.submeshes.empty()) staged_.submeshes.emplace_back();
    staged_.positions.push_back(p);
    staged_.normals.push_back(n);
    staged_.uvs.push_back(uv);
    staged_.colors.push_back(color);
    // Each list grows with every vertex, used or not, which keeps them equal in length and lets
    // Skin write to the last slot.
    staged_.boneIndices.emplace_back(0);
    staged_.boneWeights.emplace_back(0);
    // One non-zero normal is enough for Build to keep the whole list as given, zeros included.
    if (n != glm::vec3(0)) hasNormals_ = true;
    return static_cast<std::uint32_t>(staged_.positions.size() - 1);
}

// Indices are not checked here, so a triangle may name vertices that are added later. A wrong one
// surfaces in Validate when the mesh is first bound.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (staged_.submeshes.empty()) staged_.submeshes.emplace_back();
    auto& s = staged_.submeshes.back();
    s.insert(s.end(), {a, b, c});
}

void MeshBuilder::Skin(glm::u16vec4 bones, glm::vec4 weights) {
    // Without a vertex there is no last slot to write to, and the builder must not count as
    // skinned.
    if (staged_.positions.empty()) return;
    staged_.boneIndices.back() = bones;
    staged_.boneWeights.back() = weights;
    hasSkin_ = true;
}

// Replaces the target's geometry but leaves its name alone. Bone lists that hold nothing but the
// zeros from Vertex are dropped, which makes skinned() false and saves 24 bytes per vertex.
void MeshBuilder::Build(Mesh& out) {
    out.positions = std::move(staged_.positions);
    out.normals = std::move(staged_.normals);
    out.uvs = std::move(staged_.uvs);
    out.colors = std::move(staged_.colors);
    out.boneIndices = std::move(staged_.boneIndices);
    out.boneWeights = std::move(staged_.boneWeights);
    out.submeshes = std::move(staged_.submeshes);
    if (!hasSkin_) {
        out.boneIndices.clear();
        out.boneWeights.clear();
    }
    // Has to follow the moves, since it reads the target's positions and submeshes.
    if (!hasNormals_) out.RecalculateNormals();
    out.RecalculateBounds();
    out.MarkChanged();
    // Moved-from vectors hold unspecified contents, so they are emptied before the builder is used
    // again.
    staged_.Clear(0);
    hasNormals_ = hasSkin_ = false;
}

namespace {
// Puts a flat face's triangle in the mesh's winding for outward normal n.
void OrientedTriangle(MeshBuilder& b, const std::vector<glm::vec3>& pos, std::uint32_t i0, std::uint32_t i1,
                      std::uint32_t i2, const glm::vec3& n) {
    // The cross product points to the side from which i0, i1, i2 looks clockwise. If that is
    // against n, swapping the last two indices turns the triangle over.
    const glm::vec3 c = glm::cross(pos[i1] - pos[i0], pos[i2] - pos[i0]);
    if (glm::dot(c, n) >= 0)
        b.Triangle(i0, i1, i2);
    else
        b.Triangle(i0, i2, i1);
}
}  // namespace

// Lays out rings + 1 rows from the top pole down, each with segments + 1 vertices: the last
// repeats the first position so that u can reach 1 at the seam. The defaults of 16 and 24 give 17
// * 25 = 425 vertices and 720 triangles.
void MeshBuilder::Sphere(const glm::vec3& center, float radius, int rings, int segments) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    // Indices start after what the builder already holds, so shapes can be combined in one mesh.
    const auto base = static_cast<std::uint32_t>(staged_.positions.size());
    for (int i = 0; i <= rings; ++i) {
        const float phi = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= segments; ++j) {
            const float th = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            // The poles exactly, so no sliver of rounding error faces inwards there.
            const float sp = (i == 0 || i == rings) ? 0.0f : std::sin(phi);
            const float cp = i == 0 ? 1.0f : i == rings ? -1.0f : std::cos(phi);
            const glm::vec3 n(sp * std::cos(th), cp, sp * std::sin(th));
            Vertex(center + n * radius, n,
                   {static_cast<float>(j) / static_cast<float>(segments),
                    static_cast<float>(i) / static_cast<float>(rings)});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            const std::uint32_t b = a + row, c = a + 1, d = b + 1;  // b below a, c beside a
            if (i > 0) Triangle(a, c, b);  // at the poles one of the two would have no area
            if (i < rings - 1) Triangle(b, c, d);
        }
}

void MeshBuilder::Box(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[a] * sign;
            // u and v are the same for both signs, so on the negative side u x v points inwards
            // and OrientedTriangle swaps the winding there. Faces share no vertices, 24 in all,
            // because each needs its own flat normal.
            const glm::vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            const glm::vec3 c = center + n * h;
            const glm::vec3 du = u * h, dv = v * h;
            const auto i0 = Vertex(c - du - dv, n, {0, 0}), i1 = Vertex(c + du - dv, n, {1, 0});
            const auto i2 = Vertex(c + du + dv, n, {1, 1}), i3 = Vertex(c - du + dv, n, {0, 1});
            OrientedTriangle(*this, staged_.positions, i0, i1, i2, n);
            OrientedTriangle(*this, staged_.positions, i0, i2, i3, n);
        }
}

void MeshBuilder::Plane(const glm::vec3& center, float sizeX, float sizeZ) {
    const glm::vec3 n(0, 1, 0);
    const float x = sizeX * 0.5f, z = sizeZ * 0.5f;
    const auto i0 = Vertex(center + glm::vec3(-x, 0, z), n, {0, 0});
    const auto i1 = Vertex(center + glm::vec3(x, 0, z), n, {1, 0});
    const auto i2 = Vertex(center + glm::vec3(x, 0, -z), n, {1, 1});
    const auto i3 = Vertex(center + glm::vec3(-x, 0, -z), n, {0, 1});
    OrientedTriangle(*this, staged_.positions, i0, i1, i2, n);
    OrientedTriangle(*this, staged_.positions, i0, i2, i3, n);
}

void MeshBuilder::Quad(const glm::vec3& center, float sizeX, float sizeY) {
    const glm::vec3 n(0, 0, -1);
    const float x = sizeX * 0.5f, y = sizeY * 0.5f;
    const auto i0 = Vertex(center + glm::vec3(-x, y, 0), n, {0, 0});
    const auto i1 = Vertex(center + glm::vec3(x, y, 0), n, {1, 0});
    const auto i2 = Vertex(center + glm::vec3(x, -y, 0), n, {1, 1});
    const auto i3 = Vertex(center + glm::vec3(-x, -y, 0), n, {0, 1});
    OrientedTriangle(*this, staged_.positions, i0, i1, i2, n);
    OrientedTriangle(*this, staged_.positions, i0, i2, i3, n);
}

// Expects the rings from bottom to top: the first gets the cap facing down, the last the one
// facing up, and the walls face outwards for rising heights. Fewer than two rings add nothing.
void MeshBuilder::Loft(const std::vector<Ring>& rings, int segments) {
    if (rings.size() < 2) return;
    segments = std::max(segments, 3);
    const auto base = static_cast<std::uint32_t>(staged_.positions.size());
    const auto seg = static_cast<std::uint32_t>(segments);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const Ring& r = rings[i];
        // The slope of the profile tilts the normal up or down.
        const Ring& lo = rings[i == 0 ? 0 : i - 1];
        const Ring& hi = rings[std::min(i + 1, rings.size() - 1)];
        // Keeps the division below defined where neighbouring rings have the same height.
        const float dy = std::max(hi.y - lo.y, 1e-5f);
        for (std::uint32_t j = 0; j < seg; ++j) {
            const float th = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(th), s = std::sin(th);
            auto radius = [c, s](const Ring& q) {
                return glm::length(glm::vec2(q.halfWidth * c, q.halfDepth * s));
            };
            // The normal of an ellipse leans towards its flatter side, hence the division by the
            // half-axes: with halfWidth 2 and halfDepth 1 at 45 degrees it is about (0.45, 0,
            // 0.89).
            const glm::vec3 h = glm::normalize(
                glm::vec3(c / std::max(r.halfWidth, 1e-5f), 0, s / std::max(r.halfDepth, 1e-5f)));
            // A tube that narrows upwards has normals that look up: a radius falling from 0.5 to
            // 0.3 over a height of 0.2 adds +1 to y, a tilt of 45 degrees.
            const glm::vec3 n = glm::normalize(h - glm::vec3(0, (radius(hi) - radius(lo)) / dy, 0));
            Vertex({r.halfWidth * c, r.y, r.halfDepth * s}, n,
                   {static_cast<float>(j) / static_cast<float>(segments),
                    static_cast<float>(i) / static_cast<float>(rings.size() - 1)});
        }
    }
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
        for (std::uint32_t j = 0; j < seg; ++j) {
            const std::uint32_t a = base + i * seg + j, b = a + seg;  // b above a
            // The modulus joins the last column to the first, closing the tube.
            const std::uint32_t c = base + i * seg + (j + 1) % seg, d = c + seg;
            Triangle(a, b, c);
            Triangle(b, d, c);
        }
    // Caps, with their own flat vertices.
    for (int end = 0; end < 2; ++end) {
        const Ring& r = end == 0 ? rings.front() : rings.back();
        // An end that tapers to a point needs no cap; one that is thin along a single axis still
        // gets it.
        if (r.halfWidth <= 1e-5f && r.halfDepth <= 1e-5f) continue;
        const glm::vec3 n(0, end == 0 ? -1.0f : 1.0f, 0);
        // The rim vertices must follow the centre directly, because the triangles below address
        // them as centre + 1 + j.
        const auto centre = Vertex({0, r.y, 0}, n, {0.5f, 0.5f});
        for (std::uint32_t j = 0; j < seg; ++j) {
            const float th = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            Vertex({r.halfWidth * std::cos(th), r.y, r.halfDepth * std::sin(th)}, n,
                   {0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)});
        }
        for (std::uint32_t j = 0; j < seg; ++j)
            OrientedTriangle(*this, staged_.positions, centre, centre + 1 + j, centre + 1 + (j + 1) % seg, n);
    }
}

}  // namespace eng
