#pragma once
// RenderTarget: an offscreen picture a camera can draw into: a colour texture and a depth-stencil
// buffer. The colour texture holds the picture with row 0 at the top, like every Texture made from an
// Image, so the UI shows it the same way. Main thread, with a current GL context.

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace eng {

class RenderTarget {
  public:
    /// `samples` > 1 draws with that much multisampling and resolves into the texture after each camera.
    RenderTarget(int width, int height, int samples = 0);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    /// The colour picture. Resize makes a new one: holders of the old pointer keep the old picture.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Changes the size (at least 1 x 1); the contents are undefined until drawn again.
    void Resize(int width, int height);

    // ---- Engine use
    /// The framebuffer cameras draw into (the multisampled one when there is one).
    std::uint32_t drawFramebuffer() const { return msaaFbo_ ? msaaFbo_ : fbo_; }
    std::uint32_t textureFramebuffer() const { return fbo_; }
    /// Copies the multisampled picture into the texture; nothing without multisampling.
    void Resolve() const;

  private:
    void Create();
    void Release();

    int width_, height_, samples_;
    std::shared_ptr<Texture> texture_;
    std::uint32_t fbo_ = 0, depth_ = 0;
    std::uint32_t msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
};

}  // namespace eng
