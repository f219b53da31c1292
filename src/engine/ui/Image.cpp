/*
 * Turns a sprite, or a plain colour, into quads for the canvas. Populate fixes the colour and the
 * rectangle, then hands over to one builder per image type. The builders work in fractions of the
 * rectangle and map the same fractions to texture coordinates through UvAt, leaving the texture
 * null. Populate fills the texture in afterwards, and it must set `white_` first, because UvAt
 * reads it when there is no sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

Rect FitAspect(const Rect& rect, float aspect) {
    if (aspect <= 0 || rect.empty()) return rect;
    glm::vec2 size = rect.size();
    // Only the side that is too long shrinks: a 200 by 100 rectangle with aspect 1 becomes 100 by
    // 100, with 50 left free on either side.
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    return Rect::FromPositionSize(rect.center() - size * 0.5f, size);
}

void Image::SetNativeSize() {
    if (sprite) rectTransform().SetSize(sprite->size());
}

UiTexture* Image::texture(const PopulateContext& ctx) const {
    return sprite ? sprite->texture.get() : ctx.ui->whiteSprite().texture.get();
}

glm::vec2 Image::UvAt(glm::vec2 t) const {
    if (sprite) return sprite->UvAt(t);
    return white_->UvAt({0.5f, 0.5f});
}

void Image::Populate(QuadMesh& mesh, const Rect& rect, float groupAlpha, const PopulateContext& ctx) {
    if (sprite && ctx.ui) ctx.ui->Drawn(*sprite);
    white_ = &ctx.ui->whiteSprite();  // a plain colour samples the middle of the atlas's white block
    const std::uint32_t c = PackPremultiplied(DrawColor(groupAlpha));
    const std::size_t before = mesh.size();
    Rect r = rect;
    // Slices are meant to stretch to any shape, so a sliced image ignores `preserveAspect`.
    if (preserveAspect && sprite && type != Type::Sliced)
        r = FitAspect(rect, sprite->size().x / sprite->size().y);
    switch (type) {
        case Type::Simple:
            Simple(mesh, r, c);
            break;
        case Type::Sliced:
            Sliced(mesh, r, c);
            break;
        case Type::Filled:
            Filled(mesh, r, c);
            break;
    }
    UiTexture* tex = texture(ctx);
    // Starts at `before`, so quads already in the mesh keep their own texture.
    for (std::size_t i = before; i < mesh.size(); ++i) mesh.quads()[i].texture = tex;
}

void Image::Simple(QuadMesh& mesh, Rect r, std::uint32_t c) {
    mesh.Add(nullptr, r, {UvAt({0, 0}), UvAt({1, 1})}, c);
}

void Image::Sliced(QuadMesh& mesh, const Rect& r, std::uint32_t c) {
    if (!sprite || sprite->border == glm::vec4(0)) return Simple(mesh, r, c);
    glm::vec4 b = sprite->borderUnits() * borderScale;  // left, bottom, right, top
    const glm::vec2 size = r.size();
    // A rectangle smaller than both borders shrinks them alike, so the corners never overlap.
    if (b.x + b.z > size.x && b.x + b.z > 0) {
        // Borders of 20 and 40 in a width of 30 give k = 0.5, so they become 10 and 20 and the
        // middle column has no width left; the loop below skips such empty cells.
        const float k = size.x / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > size.y && b.y + b.w > 0) {
        const float k = size.y / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    const glm::vec2 px = sprite->pixels.size();
    const float xs[4] = {r.min.x, r.min.x + b.x, r.max.x - b.z, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + b.y, r.max.y - b.w, r.max.y};
    // The texture is cut at the sprite's own border in pixels, whatever `borderScale` or the
    // shrinking did to the drawn border, so a corner is scaled as a whole and never cropped.
    const float tx[4] = {0, sprite->border.x / px.x, 1 - sprite->border.z / px.x, 1};
    const float ty[4] = {0, sprite->border.y / px.y, 1 - sprite->border.w / px.y, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            const Rect p{{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}};
            if (p.width() <= 0 || p.height() <= 0) continue;
            mesh.Add(nullptr, p, {UvAt({tx[x], ty[y]}), UvAt({tx[x + 1], ty[y + 1]})}, c);
        }
}

void Image::Filled(QuadMesh& mesh, const Rect& r, std::uint32_t c) {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (fillMethod != FillMethod::Radial360) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // An origin that does not belong to the axis, such as Top with a horizontal fill, counts
        // as the near edge (left or bottom).
        const bool fromFar = axis == 0 ? fillOrigin == FillOrigin::Right : fillOrigin == FillOrigin::Top;
        glm::vec2 t0(0), t1(1);
        if (fromFar)
            t0[axis] = 1 - f;
        else
            t1[axis] = f;
        // Position and texture are cut at the same fractions, so the sprite is uncovered, not
        // squeezed: 0.25 from the right draws x from 0.75 to 1.
        mesh.Add(nullptr, {r.At(t0), r.At(t1)}, {UvAt(t0), UvAt(t1)}, c);
        return;
    }
    // A wedge from the centre, a quarter turn per quad; each quad holds the centre, the wedge's two points
    // on the edge and the corner between them (or its end point again when the wedge stops short of it).
    constexpr float kPi = std::numbers::pi_v<float>;
    glm::vec2 start{0, 0};
    switch (fillOrigin) {
        case FillOrigin::Bottom:
            start = {0, -1};
            break;
        case FillOrigin::Right:
            start = {1, 0};
            break;
        case FillOrigin::Top:
            start = {0, 1};
            break;
        case FillOrigin::Left:
            start = {-1, 0};
            break;
    }
    const float sign = fillClockwise ? -1.0f : 1.0f;
    auto edge = [&](float a) {
        const float s = std::sin(a * sign), co = std::cos(a * sign);
        const glm::vec2 d{start.x * co - start.y * s, start.x * s + start.y * co};
        // Dividing by the larger component pushes the direction out to the edge of the unit
        // square: 45 degrees lands on the corner (1, 1). Angles are therefore measured in the
        // square, and a long rectangle stretches them.
        return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
    };
    const float end = f * 2 * kPi;
    for (int i = 0; i < 4; ++i) {
        const float a0 = static_cast<float>(i) * kPi / 2;
        // With a fill of 0.3 the wedge ends at 0.6 pi: the first quad is a full quarter, the
        // second stops before its corner and repeats its end point, and the third starts at pi, so
        // the loop ends.
        if (end <= a0) break;
        const float a1 = std::min(end, a0 + kPi / 2);
        const glm::vec2 t[4] = {glm::vec2(0.5f), edge(a0), a1 > a0 + kPi / 4 ? edge(a0 + kPi / 4) : edge(a1),
                                edge(a1)};
        QuadMesh::Quad q;
        for (int k = 0; k < 4; ++k) q.v[k] = {r.At(t[k]), UvAt(t[k]), c, 0};
        mesh.Add(q);
    }
}

}  // namespace eng::ui
