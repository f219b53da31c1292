#pragma once
// Renderer: the world's 3D drawing service, World::Service<Renderer>(). Each frame Render draws every
// enabled camera in order of depth, into its target or onto the context's framebuffer, with the
// drawables of the loaded scenes that its culling mask takes. It lights with the brightest enabled
// Light plus `ambientColor`, mirrors flagged drawables under ReflectiveFloors and counts every draw call
// into FrameDrawStats().
//
// Afterwards the shown framebuffer stays bound with its full viewport, and blending, depth and stencil
// tests, scissor and culling are off, so the UI can draw over the frame. Main thread, context current.
// Reflections use the stencil buffer: a window's framebuffer needs 8 stencil bits. Destroy the world
// before its context, so the renderer's GL objects are freed while it is current.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace eng {

class World;
class Node;
class GlContext;
class Camera;
class Light;
class Drawable;
class ReflectiveFloor;
class RenderTarget;
struct DrawList;

class Renderer {
  public:
    explicit Renderer(World& world);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Light that reaches everywhere, added to the lit and shadow sides alike.
    glm::vec3 ambientColor{0.10f, 0.07f, 0.12f};
    /// Multisampling of the screen (0 or 1: none). Cameras with targets use their target's.
    int msaaSamples = 0;

    /// Draws every enabled camera. The context must be current.
    void Render(GlContext& context);
    /// Draws one camera into a fresh width x height picture and reads it back (a photo); the camera's
    /// own target is left as it was. Needs only a current context.
    Image RenderToImage(Camera& camera, int width, int height);
    /// Draws one camera into a fresh width x height target and hands it over without reading it back, so
    /// the frame never waits for the drawing (a picture the interface shows as it is).
    std::shared_ptr<RenderTarget> RenderToTarget(Camera& camera, int width, int height);

    /// A picture drawn into a target over two frames, for one whose drawing would take a frame's whole
    /// budget: each part draws about half its triangles. The first clears the target and lays the
    /// skies, the floors with their mirrored copies and the farthest solid things; the second the other
    /// solid things and everything see-through, back to front. Solid things hide one another by depth
    /// alone, so the picture is the one a single drawing makes, but for what moved in between. The
    /// target is made beforehand: making a large one costs about as much as a part.
    struct PartedDrawing {
        std::shared_ptr<RenderTarget> target;
        int partsDrawn = 0;
        std::vector<Handle> firstPart;  // drawables whose solid items the first part drew
        bool done() const { return partsDrawn >= 2; }
    };
    /// Draws the next part of `drawing` with `camera`, whose own target is left as it was; nothing once
    /// the drawing is done.
    void DrawPart(Camera& camera, PartedDrawing& drawing);

    /// Sends the drawing asked for so far on its way without waiting for it: a target drawn now and read
    /// back on a later frame is then ready by the time it is read.
    static void Submit();
    /// The shown framebuffer's pixels, rows top-down.
    Image Capture(GlContext& context);
    /// A target's pixels, rows top-down.
    static Image ReadPixels(const RenderTarget& target);

    /// The screen's size in pixels: the context's at the last Render, or what was set here before.
    glm::ivec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

    // ---- Engine use: components announce themselves while they are enabled.
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(Light& l);
    void Unregister(Light& l);
    void Register(Drawable& d);
    void Unregister(Drawable& d);
    void Register(ReflectiveFloor& f);
    void Unregister(ReflectiveFloor& f);
    void AddReflected(Node& n);
    void RemoveReflected(Node& n);
    World& world() { return world_; }

    struct Gpu;  // engine-private GL state

  private:
    void DrawCamera(Camera& camera, std::uint32_t screenFbo, glm::ivec2 screenSize,
                    PartedDrawing* parted = nullptr);
    void DrawInto(Camera& camera, const std::shared_ptr<RenderTarget>& target, PartedDrawing* parted);
    void Collect(Camera& camera, DrawList& list);
    void ResetState(std::uint32_t fbo, glm::ivec2 size);

    World& world_;
    glm::ivec2 screenSize_{540, 960};
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Light>> lights_;
    std::vector<Ref<Drawable>> drawables_;
    std::vector<Ref<ReflectiveFloor>> floors_;
    std::vector<Ref<Node>> reflected_;
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace eng
