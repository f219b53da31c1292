#include "engine/ui/UiSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/HeapTrim.h"
#include "engine/core/TypeTest.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

using NodeState = UiSystem::NodeState;

Rect Bounds(const glm::mat4& m, const Rect& r) {
    const glm::vec2 c[4] = {
        glm::vec2(m * glm::vec4(r.min.x, r.min.y, 0, 1)), glm::vec2(m * glm::vec4(r.max.x, r.min.y, 0, 1)),
        glm::vec2(m * glm::vec4(r.max.x, r.max.y, 0, 1)), glm::vec2(m * glm::vec4(r.min.x, r.max.y, 0, 1))};
    Rect b{c[0], c[0]};
    for (const glm::vec2& p : c) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void ApplyGroups(const Node& n, NodeState& s) {
    EachOf<CanvasGroup>(n, [&](CanvasGroup* g) {
        if (!g->enabled()) return;
        if (g->ignoreParentGroups) {
            s.alpha = 1;
            s.interactable = s.blocksRaycasts = true;
        }
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    });
}

bool OwnsPass(const Node& n) {
    const Canvas* c = FirstOf<Canvas>(n);
    return c && c->enabled() && c->overrideSorting && !c->isRoot();
}

NodeState ChildState(const Node& parent, const NodeState& ps, const Node& child) {
    NodeState s = ps;
    s.toCanvas = ps.toCanvas * LocalMatrix(child, ps.rect);
    s.rect = RectIn(child, ps.rect);
    if (const Mask* m = FirstOf<Mask>(parent); m && m->enabled())
        s.clip = ps.clip.Intersect(Bounds(ps.toCanvas, ps.rect));
    ApplyGroups(child, s);
    if (OwnsPass(child)) s.pass = FirstOf<Canvas>(child);
    return s;
}

/// Visits `n` and, while `visit` says so, the active nodes below it in drawing order. Canvases with a pass
/// of their own are left to that pass unless `crossPasses`.
template <class F>
void Walk(const Node& n, const NodeState& s, F&& visit, bool crossPasses = false) {
    if (!visit(n, s)) return;
    for (const auto& child : n.children()) {
        if (!child->activeSelf()) continue;
        if (!crossPasses && OwnsPass(*child)) continue;
        Walk(*child, ChildState(n, s, *child), visit, crossPasses);
    }
}

bool Within(const Node* n, const Node& ancestor) { return n && (n == &ancestor || n->IsChildOf(ancestor)); }

/// Cuts an axis-aligned quad (corners from the bottom left, texture mapped along the axes) to `clip`;
/// false for any other quad, which the shader clips instead.
bool CutToClip(QuadMesh::Quad& q, const Rect& clip) {
    UiVertex* v = q.v;
    constexpr float e = 1e-4f;
    const bool aligned =
        std::abs(v[0].position.y - v[1].position.y) < e && std::abs(v[1].position.x - v[2].position.x) < e &&
        std::abs(v[2].position.y - v[3].position.y) < e && std::abs(v[3].position.x - v[0].position.x) < e &&
        v[0].uv.y == v[1].uv.y && v[1].uv.x == v[2].uv.x && v[2].uv.y == v[3].uv.y &&
        v[3].uv.x == v[0].uv.x && v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y;
    if (!aligned) return false;
    const glm::vec2 p0 = v[0].position, p1 = v[2].position, t0 = v[0].uv, t1 = v[2].uv;
    const glm::vec2 c0 = glm::max(p0, clip.min), c1 = glm::min(p1, clip.max);
    const glm::vec2 u0 = t0 + (t1 - t0) * (c0 - p0) / (p1 - p0), u1 = t0 + (t1 - t0) * (c1 - p0) / (p1 - p0);
    v[0].position = c0;
    v[1].position = {c1.x, c0.y};
    v[2].position = c1;
    v[3].position = {c0.x, c1.y};
    v[0].uv = u0;
    v[1].uv = {u1.x, u0.y};
    v[2].uv = u1;
    v[3].uv = {u0.x, u1.y};
    return true;
}

bool IsScreenPass(Canvas& c) { return c.rootCanvas().renderMode == RenderMode::Screen; }

}  // namespace

std::shared_ptr<Font> UiSystem::LoadFont(const std::filesystem::path& file) {
    auto& slot = fonts_[file.string()];
    if (!slot) slot = Font::Load(file);
    return slot;
}

// ---- Canvases

void UiSystem::AddCanvas(Canvas& c) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.Get() == &c; });
    canvases_.emplace_back(&c);
}

void UiSystem::RemoveCanvas(Canvas& c) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.Get() == &c; });
}

std::vector<Canvas*> UiSystem::EnabledCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& r : canvases_)
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

std::vector<Canvas*> UiSystem::PassCanvases() {
    std::vector<Canvas*> out;
    for (auto& r : canvases_) {
        Canvas* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!c->isRoot() && !c->overrideSorting) continue;
        // A canvas inside one that is switched off is not drawn.
        Canvas& root = c->rootCanvas();
        if (&root != c && !root.isActiveAndEnabled()) continue;
        out.push_back(c);
    }
    // World canvases first, under the screen's, then by sorting order; whether a canvas draws on the
    // screen is asked once, not at every comparison.
    std::vector<std::pair<bool, Canvas*>> keyed;
    keyed.reserve(out.size());
    for (Canvas* c : out) keyed.emplace_back(!IsScreenPass(*c), c);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first;
        return a.second->sortingOrder < b.second->sortingOrder;
    });
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = keyed[i].second;
    return out;
}

std::optional<NodeState> UiSystem::StateOf(const Node& node) {
    std::vector<const Node*> chain;
    const Canvas* root = nullptr;
    const Node* rootNode = nullptr;
    for (const Node* n = &node; n; n = n->parent()) {
        chain.push_back(n);
        if (const Canvas* c = FirstOf<Canvas>(*n)) {
            root = c;
            rootNode = n;
        }
    }
    if (!root || !root->isActiveAndEnabled()) return std::nullopt;
    while (chain.back() != rootNode) chain.pop_back();
    NodeState s;
    s.rect = root->rect();
    s.pass = const_cast<Canvas*>(root);
    ApplyGroups(*rootNode, s);
    for (std::size_t i = chain.size() - 1; i > 0; --i) s = ChildState(*chain[i], s, *chain[i - 1]);
    return s;
}

namespace {
/// The scale of the first screen canvas among `passes`, or a 1080 x 1920 canvas's on this screen.
float ScreenScale(const std::vector<Canvas*>& passes, glm::vec2 screen) {
    for (Canvas* c : passes)
        if (c->isRoot() && c->renderMode == RenderMode::Screen) return c->scaleFactor();
    return CanvasScale(ScaleMode::ScaleWithScreenSize, screen, {1080, 1920}, 1, 1);
}
}  // namespace

float UiSystem::MainResolution() {
    return ScreenScale(PassCanvases(), glm::vec2(world_.input().screenSize()));
}

void UiSystem::SetResolution(float pixelsPerUnit) {
    sprites_.SetResolution(pixelsPerUnit);
    // A 1080 x 1920 canvas shown at half size or less fills a quarter of the pixels: its pages are a
    // quarter of the size, so a page that is barely used costs little.
    atlas_.SetPageSize(pixelsPerUnit > 0.5f + 1e-3f ? 2048 : 1024);
}

SpriteCache& UiSystem::sprites() {
    SetResolution(MainResolution());
    return sprites_;
}

void UiSystem::UpdateLayout() {
    const std::vector<Canvas*> passes = PassCanvases();
    SetResolution(ScreenScale(passes, glm::vec2(world_.input().screenSize())));
    for (Canvas* c : passes)
        if (c->isRoot()) RunLayout(c->node());
}

// ---- Geometry

Canvas* UiSystem::ScreenCover() {
    Canvas* cover = nullptr;
    for (Canvas* c : PassCanvases()) {
        if (!c->coversScreen || !IsScreenPass(*c)) continue;
        const auto& kids = c->node().children();
        if (std::any_of(kids.begin(), kids.end(), [](const auto& k) { return k->activeSelf(); })) cover = c;
    }
    return cover;
}

/// Gathers a pass's quads into as few draw calls as the picture allows: a quad joins the latest batch of
/// its texture and clip when nothing drawn after that batch overlaps it, so that what lies apart on
/// screen needn't follow the tree's order.
class UiSystem::BatchOrder {
  public:
    void Add(UiTexture* texture, const Rect& clip, const Rect& bounds, std::uint32_t firstVertex) {
        std::size_t target = runs_.size();
        for (std::size_t i = runs_.size(), looked = 0; i-- > 0 && looked < kLookBack; ++looked) {
            Run& r = runs_[i];
            if (r.texture == texture && r.clip == clip) {
                target = i;
                break;
            }
            if (r.bounds.Overlaps(bounds)) break;  // it must stay drawn over what came before
        }
        if (target == runs_.size()) runs_.push_back({texture, clip, bounds, {}});
        Run& r = runs_[target];
        r.bounds = {glm::min(r.bounds.min, bounds.min), glm::max(r.bounds.max, bounds.max)};
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) r.indices.push_back(firstVertex + k);
    }
    /// World canvases sharing a pass are layers drawn far to near: a quad keeps its place only behind
    /// the earlier quads of its own canvas that it overlaps (in that canvas's units), so the layers'
    /// quads on one page make one call, and those on a few pages a few. Call NextLayer before each canvas.
    void AddLayered(UiTexture* texture, const Rect& clip, const Rect& bounds, std::uint32_t firstVertex) {
        std::size_t after = 0;  // the first run it may join
        for (const auto& [run, b] : layer_)
            if (b.Overlaps(bounds)) after = std::max(after, run);
        // The earliest run it may join, so that a canvas layering two pages (a picture, a pill over it,
        // text over that) starts no new chain of runs after the last canvas's.
        std::size_t target = after;
        while (target < runs_.size() && (runs_[target].texture != texture || !(runs_[target].clip == clip)))
            ++target;
        if (target == runs_.size()) runs_.push_back({texture, clip, bounds, {}});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) runs_[target].indices.push_back(firstVertex + k);
        layer_.emplace_back(target, bounds);
    }
    void NextLayer() { layer_.clear(); }
    void Finish(UiSystem::Pass& pass) {
        for (Run& r : runs_) {
            pass.batches.push_back({r.texture, r.clip, static_cast<std::uint32_t>(pass.indices.size()),
                                    static_cast<std::uint32_t>(r.indices.size())});
            pass.indices.insert(pass.indices.end(), r.indices.begin(), r.indices.end());
        }
        runs_.clear();
        layer_.clear();
    }

  private:
    static constexpr std::size_t kLookBack = 12;
    struct Run {
        UiTexture* texture;
        Rect clip;
        Rect bounds;
        std::vector<std::uint32_t> indices;
    };
    std::vector<Run> runs_;
    std::vector<std::pair<std::size_t, Rect>> layer_;  // the current layer's quads: run, bounds
};

void UiSystem::PackAtlas() {
    // Glyphs not drawn for this many frames (some seconds) are let go, and the next text that needs one
    // draws it again; sprites not drawn for as long wait on textures of their own until drawn again.
    constexpr unsigned kGlyphFrames = 300;
    // Early on that is everything drawn so far, but never what was made and not yet drawn at all.
    const unsigned since = std::max(1u, atlas_.frame() > kGlyphFrames ? atlas_.frame() - kGlyphFrames : 0u);
    std::vector<UiAtlas::Resident> residents;
    sprites_.KeepHeld(residents, since);
    // A pack soon after the last one means text is passing through sizes faster than the pages hold them
    // (signs the camera flies by): only the glyphs drawn since then are kept, so the pages come back to
    // what the screen shows instead of filling again at once.
    const unsigned glyphsSince = std::max(since, atlas_.repackFrame());
    std::vector<Font*> fonts;
    for (auto& [file, font] : fonts_)
        if (font) fonts.push_back(font.get());
    if (defaultFont_) fonts.push_back(defaultFont_.get());
    std::sort(fonts.begin(), fonts.end());
    fonts.erase(std::unique(fonts.begin(), fonts.end()), fonts.end());
    for (Font* f : fonts) f->KeepRecent(glyphsSince, residents);
    const std::size_t before = atlas_.pageCount();
    // Set again below; held here it would keep the page the white block leaves alive through the repack.
    white_.texture = nullptr;
    atlas_.Repack(residents);
    white_.texture = atlas_.white().page;
    white_.pixels = atlas_.white().pixels;
    // The old pages and the pieces let go free whole pages of the heap.
    TrimHeapSoon();
    spdlog::debug("UiSystem: atlas packed from {} pages to {} ({} pieces kept)", before, atlas_.pageCount(),
                  residents.size());
}

void UiSystem::Drawn(Sprite& sprite) {
    sprite.lastDrawn = atlas_.frame();
    if (sprite.evicted) {
        atlas_.Readmit(sprite.texture, sprite.pixels, 2);
        sprite.evicted = false;
    }
}

std::vector<UiSystem::Pass> UiSystem::BuildPasses(float pixelRatio) {
    UpdateLayout();
    atlas_.BeginFrame();
    if (atlas_.crowded()) PackAtlas();
    // Nothing beneath a canvas that covers the screen would show.
    std::vector<Canvas*> canvases = PassCanvases();
    if (Canvas* cover = ScreenCover())
        canvases.erase(canvases.begin(), std::find(canvases.begin(), canvases.end(), cover));
    // World canvases seen through the same camera, one after another, share a pass: their quads are
    // placed in the world and drawn with the camera's matrix, far canvases first, so that a road of
    // signs on one atlas page costs one call.
    std::vector<Pass> passes;
    for (std::size_t i = 0; i < canvases.size();) {
        Canvas& first = canvases[i]->rootCanvas();
        std::size_t end = i + 1;
        if (first.renderMode == RenderMode::World)
            while (end < canvases.size()) {
                const Canvas& next = canvases[end]->rootCanvas();
                if (next.renderMode != RenderMode::World || next.viewProjection != first.viewProjection ||
                    next.depthTest != first.depthTest)
                    break;
                ++end;
            }
        std::vector<Canvas*> group(canvases.begin() + static_cast<std::ptrdiff_t>(i),
                                   canvases.begin() + static_cast<std::ptrdiff_t>(end));
        if (group.size() > 1) {
            const glm::mat4 vp = first.viewProjection;
            auto distance = [&vp](Canvas* c) { return (vp * c->rootCanvas().node().localToWorld()[3]).w; };
            std::stable_sort(group.begin(), group.end(),
                             [&](Canvas* a, Canvas* b) { return distance(a) > distance(b); });
        }
        Pass pass;
        pass.canvas = group.front();
        const bool screen = first.renderMode == RenderMode::Screen;
        pass.canvasToClip = screen ? first.CanvasToClip() : first.viewProjection;
        pass.depthTest = !screen && first.depthTest;
        BatchOrder order;
        for (Canvas* pc : group) FillPass(*pc, pass, order, pixelRatio, group.size() > 1);
        order.Finish(pass);
        passes.push_back(std::move(pass));
        i = end;
    }
    return passes;
}

void UiSystem::FillPass(Canvas& pc, Pass& pass, BatchOrder& order, float pixelRatio, bool layered) {
    auto start = StateOf(pc.node());
    if (!start) return;
    Canvas& root = pc.rootCanvas();
    const bool screen = root.renderMode == RenderMode::Screen;
    const glm::mat4 toWorld = screen ? glm::mat4(1.0f) : root.node().localToWorld();
    const glm::vec2 window = glm::vec2(world_.input().screenSize()) * pixelRatio;
    QuadMesh mesh;
    PopulateContext ctx;
    ctx.ui = this;
    ctx.canvasPixelsPerUnit = root.scaleFactor() * pixelRatio;
    ctx.pixelOrigin = {window.x * 0.5f, -window.y * 0.5f};
    ctx.realTime = world_.clock().unscaledTime();
    ctx.inWorld = !screen;
    order.NextLayer();
    Walk(pc.node(), *start, [&](const Node& n, const NodeState& s) {
        if (s.alpha <= 0) return false;  // nothing below a faded-out group shows
        const Mask* mask = n.Get<Mask>();
        const bool hideOwn = mask && mask->enabled() && !mask->showGraphic;
        for (Graphic* g : n.GetAll<Graphic>()) {
            if (hideOwn || !g->isActiveAndEnabled()) continue;
            mesh.Clear();
            ctx.toCanvas = s.toCanvas;
            const float scale =
                std::max(glm::length(glm::vec3(s.toCanvas[0])), glm::length(glm::vec3(s.toCanvas[1])));
            if (scale <= 1e-6f) continue;
            ctx.pixelsPerUnit = ctx.canvasPixelsPerUnit * scale;
            ctx.axisAligned =
                screen && std::abs(s.toCanvas[0][1]) < 1e-6f && std::abs(s.toCanvas[1][0]) < 1e-6f;
            g->Populate(mesh, s.rect, s.alpha, ctx);
            for (const auto& comp : n.components())
                if (auto* fx = dynamic_cast<MeshEffect*>(comp.get()); fx && comp->isActiveAndEnabled())
                    fx->ModifyMesh(mesh, 0, s.rect, ctx);
            for (QuadMesh::Quad& q : mesh.quads()) {
                if (!q.texture || (q.v[0].color | q.v[1].color | q.v[2].color | q.v[3].color) == 0) continue;
                Rect b;
                for (int k = 0; k < 4; ++k) {
                    q.v[k].position = glm::vec2(s.toCanvas * glm::vec4(q.v[k].position, 0, 1));
                    b.min = k == 0 ? q.v[k].position : glm::min(b.min, q.v[k].position);
                    b.max = k == 0 ? q.v[k].position : glm::max(b.max, q.v[k].position);
                }
                if (!b.Overlaps(s.clip)) continue;
                // A quad wholly inside its clip needs none, so it can join the batch before it; an
                // axis-aligned one across the edge is cut to it here, so it needs none either. The shader
                // clips the rest in their own canvas's units, so canvases sharing a pass may share a
                // clipped batch too.
                const bool inside = s.clip.Contains(b.min) && s.clip.Contains(b.max);
                const bool cut = !inside && CutToClip(q, s.clip);
                const Rect clip = inside || cut ? Rect::Infinite() : s.clip;
                for (UiVertex& v : q.v)
                    v.place =
                        screen ? glm::vec3(v.position, 0) : glm::vec3(toWorld * glm::vec4(v.position, 0, 1));
                const auto base = static_cast<std::uint32_t>(pass.vertices.size());
                for (const UiVertex& v : q.v) pass.vertices.push_back(v);
                if (layered)
                    order.AddLayered(q.texture, clip, b, base);
                else
                    order.Add(q.texture, clip, b, base);
            }
        }
        return true;
    });
}

// ---- Hit-testing

void UiSystem::RaycastPass(Canvas& pc, glm::vec2 screen, std::vector<Hit>& out) {
    Canvas& root = pc.rootCanvas();
    if (root.renderMode == RenderMode::World && !root.worldRaycasts) return;
    auto start = StateOf(pc.node());
    auto cp = root.ScreenToCanvas(screen);
    if (!start || !cp) return;
    const glm::vec2 p = *cp;
    Walk(pc.node(), *start, [&](const Node& n, const NodeState& s) {
        if (!s.blocksRaycasts) return false;
        if (!s.clip.Contains(p)) return true;  // a child may not be clipped (masks clip children only)
        for (const auto& c : n.components()) {
            auto* g = IsA<Graphic>(*c) ? dynamic_cast<Graphic*>(c.get()) : nullptr;
            if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
            const glm::vec2 local = glm::vec2(glm::inverse(s.toCanvas) * glm::vec4(p, 0, 1));
            if (s.rect.Contains(local) && g->HitLocal(local)) out.push_back({g, s});
        }
        return true;
    });
}

Graphic* UiSystem::RaycastTop(glm::vec2 screen) {
    auto passes = PassCanvases();
    std::vector<Hit> hits;
    for (auto it = passes.rbegin(); it != passes.rend(); ++it) {
        hits.clear();
        RaycastPass(**it, screen, hits);
        if (!hits.empty()) return hits.back().graphic;  // drawn last, so on top
    }
    return nullptr;
}

Node* UiSystem::HitNode(glm::vec2 screen) {
    Graphic* g = RaycastTop(screen);
    return g ? &g->node() : nullptr;
}

Component* UiSystem::FindListener(Node* from, unsigned events) const {
    for (Node* n = from; n; n = n->parent())
        for (const auto& c : n->components())
            if (auto* l = IsA<PointerListener>(*c) ? dynamic_cast<PointerListener*>(c.get()) : nullptr;
                l && (l->pointerEvents() & events) && c->isActiveAndEnabled())
                return c.get();
    return nullptr;
}

// ---- Input

namespace {
PointerListener* L(const Ref<Component>& r) { return r ? dynamic_cast<PointerListener*>(r.Get()) : nullptr; }
}  // namespace

void UiSystem::ProcessInput() {
    const auto& events = world_.input().events();
    if (events.empty()) return;
    UpdateLayout();
    for (const PointerEvent& e : events) {
        pointer_.delta = e.position - pointer_.position;
        if (e.type != PointerEvent::Type::Wheel) pointer_.position = e.position;
        switch (e.type) {
            case PointerEvent::Type::Down: {
                Node* hit = HitNode(e.position);
                if (Component* f = focus_.Get(); f && !Within(hit, f->node())) SetFocus(nullptr);
                pointer_.pressed = true;
                pointer_.dragging = false;
                pointer_.eligibleForClick = true;
                pointer_.pressPosition = e.position;
                pointer_.delta = glm::vec2(0);
                Component* down = FindListener(hit, kPointerDown);
                click_ = FindListener(hit, kPointerClick);
                press_ = down ? down : click_.Get();
                drag_ = FindListener(hit, kPointerDrag);
                pointer_.pressNode = press_ ? &press_->node() : hit;
                if (auto* l = down ? dynamic_cast<PointerListener*>(down) : nullptr)
                    l->OnPointerDown(pointer_);
                break;
            }
            case PointerEvent::Type::Move:
                if (!pointer_.pressed) break;
                if (drag_ && !pointer_.dragging &&
                    glm::distance(e.position, pointer_.pressPosition) >= dragThreshold) {
                    pointer_.dragging = true;
                    pointer_.eligibleForClick = false;
                    if (auto* l = L(drag_)) l->OnBeginDrag(pointer_);
                }
                if (pointer_.dragging)
                    if (auto* l = L(drag_)) l->OnDrag(pointer_);
                break;
            case PointerEvent::Type::Up: {
                if (!pointer_.pressed) break;
                pointer_.pressed = false;
                if (auto* l = L(press_); l && (l->pointerEvents() & kPointerUp)) l->OnPointerUp(pointer_);
                if (pointer_.eligibleForClick && click_) {
                    // A click needs the release over the control that took the press. A finger that
                    // stayed put still clicks it when the control moved from under it (a popup growing
                    // in) and can still be tapped; one that slid away, or a control covered meanwhile,
                    // does not.
                    const bool over = FindListener(HitNode(e.position), kPointerClick) == click_.Get();
                    const bool stayed = glm::distance(e.position, pointer_.pressPosition) < dragThreshold;
                    if (over || (stayed && CanTap(click_->node())))
                        if (auto* l = L(click_)) l->OnPointerClick(pointer_);
                }
                if (pointer_.dragging)
                    if (auto* l = L(drag_)) l->OnEndDrag(pointer_);
                pointer_.dragging = false;
                pointer_.eligibleForClick = false;
                press_ = click_ = drag_ = nullptr;
                break;
            }
            case PointerEvent::Type::Wheel: {
                pointer_.delta = glm::vec2(0);
                pointer_.wheel = e.wheel;
                if (auto* l = dynamic_cast<PointerListener*>(
                        FindListener(HitNode(pointer_.position), kPointerScroll)))
                    l->OnScroll(pointer_);
                pointer_.wheel = 0;
                break;
            }
        }
    }
}

bool UiSystem::IsHeldDown(const Node& node) {
    if (!pointer_.pressed || !pointer_.eligibleForClick || !press_ || &press_->node() != &node) return false;
    return Within(HitNode(pointer_.position), node);
}

void UiSystem::SetFocus(Component* c) {
    Component* old = focus_.Get();
    if (old == c) return;
    focus_ = c;
    if (auto* f = dynamic_cast<FocusListener*>(old)) f->OnFocusLost();
}

// ---- Queries

bool UiSystem::VisibleArea(const Node& n, const NodeState& s, Rect* screenArea, bool needInk) {
    if (s.alpha <= 0 || s.rect.empty()) return false;
    if (needInk) {  // a node with graphics shows only where one of them leaves ink
        bool graphics = false, ink = false;
        for (const auto& c : n.components())
            if (IsA<Graphic>(*c)) {
                const auto* g = dynamic_cast<const Graphic*>(c.get());
                graphics = true;
                ink = g->isActiveAndEnabled() && g->DrawColor(s.alpha).a > 0;
                if (ink) break;
            }
        if (graphics && !ink) return false;
    }
    const Rect b = Bounds(s.toCanvas, s.rect).Intersect(s.clip);
    if (b.empty()) return false;
    Canvas& root = s.pass->rootCanvas();
    Rect sr;
    const glm::vec2 corners[4] = {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}};
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 p = root.CanvasToScreen(corners[k]);
        sr.min = k == 0 ? p : glm::min(sr.min, p);
        sr.max = k == 0 ? p : glm::max(sr.max, p);
    }
    sr = sr.Intersect({{0, 0}, glm::vec2(world_.input().screenSize())});
    if (sr.empty()) return false;
    if (screenArea) *screenArea = sr;
    return true;
}

bool UiSystem::IsOnScreen(const Node& node) {
    if (!node.activeInHierarchy()) return false;
    auto s = StateOf(node);
    if (!s) return false;
    bool found = false;
    Walk(
        node, *s,
        [&](const Node& n, const NodeState& st) {
            if (found || st.alpha <= 0) return false;
            found = VisibleArea(n, st, nullptr, true);
            return !found;
        },
        true);
    return found;
}

std::optional<glm::vec2> UiSystem::TapPoint(const Node& node) {
    if (!node.activeInHierarchy()) return std::nullopt;
    auto s = StateOf(node);
    Rect area;
    // A see-through control with a visible label is still there to tap: its own rectangle counts.
    if (!s || !IsOnScreen(node) || !VisibleArea(node, *s, &area, false)) return std::nullopt;
    return area.center();
}

Component* UiSystem::TapListener(const Node& node) const {
    for (const auto& c : node.components())
        if (auto* l = IsA<PointerListener>(*c) ? dynamic_cast<PointerListener*>(c.get()) : nullptr;
            l && (l->pointerEvents() & (kPointerClick | kPointerDown)) && c->isActiveAndEnabled())
            return c.get();
    return nullptr;
}

bool UiSystem::CanTap(const Node& node) {
    Component* listener = TapListener(node);
    if (!listener || !dynamic_cast<PointerListener*>(listener)->interactableControl()) return false;
    auto s = StateOf(node);
    if (!s || !s->interactable) return false;
    auto at = TapPoint(node);
    if (!at) return false;
    return FindListener(HitNode(*at), kPointerClick | kPointerDown) == listener;
}

namespace {

/// Walks every pass in drawing order.
template <class F>
void WalkPasses(UiSystem& ui, F&& visit) {
    for (Canvas* pc : ui.PassCanvases())
        if (auto start = ui.StateOf(pc->node())) Walk(pc->node(), *start, visit);
}

}  // namespace

std::vector<std::string> UiSystem::VisibleLabels() {
    UpdateLayout();
    std::vector<std::string> out;
    WalkPasses(*this, [&](const Node& n, const NodeState& s) {
        if (s.alpha <= 0) return false;
        for (Text* t : n.GetAll<Text>())
            if (t->isActiveAndEnabled() && !t->plainText().empty() && VisibleArea(n, s, nullptr, true))
                out.push_back(t->plainText());
        return true;
    });
    return out;
}

std::vector<std::string> UiSystem::TappableControls() {
    UpdateLayout();
    std::vector<std::string> out;
    WalkPasses(*this, [&](const Node& n, const NodeState& s) {
        if (s.alpha <= 0 && !s.blocksRaycasts) return false;
        if (CanTap(n)) out.push_back(n.name);
        return true;
    });
    return out;
}

}  // namespace eng::ui
