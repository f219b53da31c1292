#pragma once
// UiSystem: the world's UI service (World::Service<UiSystem>()). It keeps the canvases, the shared atlas,
// the sprite cache and the fonts; at the input phase it runs layout and turns pointer input into events
// on components; Draw, which the frame loop calls after the 3D renderer, draws every canvas in one
// batched pass each. It also answers the questions that tests and the playtest tool ask of the screen.
// Screen points are window pixels, y down.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Sprite.h"

namespace eng {
class World;
class GlContext;
class Node;
class Component;
}  // namespace eng

namespace eng::ui {

class Graphic;

class UiSystem {
  public:
    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    World& world() const { return world_; }
    UiAtlas& atlas() { return atlas_; }
    /// The sprite cache, drawing SVG at the main screen canvas's current resolution.
    SpriteCache& sprites();
    const Sprite& whiteSprite() const { return white_; }
    /// Notes that `sprite` is drawn this frame, bringing it back onto the shared pages if it was moved off.
    void Drawn(Sprite& sprite);
    /// A font by file, loaded once; nullptr when it does not load.
    std::shared_ptr<Font> LoadFont(const std::filesystem::path& file);
    /// The font of texts that name none.
    void SetDefaultFont(std::shared_ptr<Font> font) { defaultFont_ = std::move(font); }
    const std::shared_ptr<Font>& defaultFont() const { return defaultFont_; }

    // ---- Frame
    /// Sizes and places children of layout groups and content fitters on every canvas.
    void UpdateLayout();
    /// Turns this frame's pointer input into events (the world runs it at the input phase).
    void ProcessInput();

    struct Batch {
        UiTexture* texture = nullptr;
        Rect clip;  // canvas units
        std::uint32_t firstIndex = 0, indexCount = 0;
    };
    /// One canvas's geometry, or that of world canvases seen through one camera one after another.
    struct Pass {
        Canvas* canvas = nullptr;  // the (first) canvas drawn
        /// From the vertices' places: canvas units, or the world for world canvases.
        glm::mat4 canvasToClip{1.0f};
        std::vector<UiVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Batch> batches;  // one draw call each
        bool depthTest = false;      // against the depth the 3D scene left (see Canvas::depthTest)
    };
    /// This frame's geometry in drawing order: world canvases, then screen canvases, each by sorting order.
    /// Consecutive world canvases with the same view-projection and depth test share a pass.
    /// `pixelRatio`: framebuffer pixels per window pixel.
    std::vector<Pass> BuildPasses(float pixelRatio = 1.0f);
    /// The topmost screen canvas that covers the screen now (see Canvas::coversScreen), or nullptr.
    Canvas* ScreenCover();
    /// Draws every canvas into the context's framebuffer over what is there: blending on, no depth test but
    /// for world canvases that ask for one (never writing depth),
    /// GL state restored afterwards. Adds its draw calls to FrameDrawStats().
    void Draw(GlContext& gl);

    // ---- Queries
    /// The topmost graphic that takes taps at a screen point, or nullptr.
    Graphic* RaycastTop(glm::vec2 screen);
    Node* HitNode(glm::vec2 screen);
    /// Active, not faded to nothing, inside the window and not clipped away (itself or something below it).
    bool IsOnScreen(const Node& node);
    /// It has a component that takes taps (a button, a toggle, a field...).
    bool IsControl(const Node& node) const { return TapListener(node) != nullptr; }
    /// A control that can be tapped: it listens for clicks, is interactable, is on screen, and a tap at
    /// its centre reaches it (nothing covers it).
    bool CanTap(const Node& node);
    /// Where to tap a node: the centre of its visible part.
    std::optional<glm::vec2> TapPoint(const Node& node);
    /// The shown text of every visible label, in drawing order.
    std::vector<std::string> VisibleLabels();
    /// The names of every control that can be tapped, in drawing order.
    std::vector<std::string> TappableControls();

    // ---- Pointer and focus
    const PointerData& pointer() const { return pointer_; }
    /// The node holds the press, the pointer is over it and no drag has taken the click away.
    bool IsHeldDown(const Node& node);
    /// A text field that takes key input; the previous one is told it lost focus.
    void SetFocus(Component* c);
    Component* focus() const { return focus_.Get(); }
    float dragThreshold = 10.0f;  // window pixels

    // ---- Canvases (used by Canvas)
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    /// Canvases that own a pass, in drawing order.
    std::vector<Canvas*> PassCanvases();
    /// Every canvas that is active and enabled, in no particular order. Nothing outside them is on screen.
    std::vector<Canvas*> EnabledCanvases() const;

    /// Everything the UI knows of a node at its place in the tree.
    struct NodeState {
        glm::mat4 toCanvas{1.0f};
        Rect rect;                     // local units
        Rect clip = Rect::Infinite();  // canvas units, from the masks above
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        Canvas* pass = nullptr;
    };
    /// nullopt when the node is not under an enabled canvas.
    std::optional<NodeState> StateOf(const Node& node);

  private:
    /// Pixels per canvas unit for sprites drawn from now on, and the size of the atlas pages to suit.
    void SetResolution(float pixelsPerUnit);
    /// Packs the sprites still held and the glyphs drawn lately onto fresh atlas pages.
    void PackAtlas();
    class BatchOrder;
    /// Adds a canvas's quads to `pass`; `layered`: it is one of several world canvases sharing it.
    void FillPass(Canvas& pc, Pass& pass, BatchOrder& order, float pixelRatio, bool layered);

    struct Hit {
        Graphic* graphic;
        NodeState state;
    };
    void RaycastPass(Canvas& pc, glm::vec2 screen, std::vector<Hit>& out);
    Component* FindListener(Node* from, unsigned events) const;
    /// The node's own live component that takes presses or taps, or nullptr.
    Component* TapListener(const Node& node) const;
    /// The part of the node's own rectangle on screen; `needInk`: only when its own graphics show.
    bool VisibleArea(const Node& node, const NodeState& state, Rect* screenArea, bool needInk);
    void EnsureGl();
    /// Pixels per unit of the first screen canvas (or of the default scaling when there is none).
    float MainResolution();

    World& world_;
    UiAtlas atlas_;
    SpriteCache sprites_;
    Sprite white_;
    std::shared_ptr<Font> defaultFont_;
    std::unordered_map<std::string, std::shared_ptr<Font>> fonts_;
    std::vector<Ref<Canvas>> canvases_;

    PointerData pointer_;
    Ref<Component> press_, click_, drag_;
    Ref<Component> focus_;

    struct GlObjects;
    std::unique_ptr<GlObjects> gl_;
};

}  // namespace eng::ui
