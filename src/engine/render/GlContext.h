#pragma once
// GlContext: an OpenGL ES 3 context and the framebuffer that is shown. The game's window makes one
// from its platform layer; tests and the playtest tool make a headless one, which draws into an
// offscreen framebuffer on the software renderer. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace eng {

class GlContext {
  public:
    virtual ~GlContext() = default;
    /// A context without a window (EGL surfaceless), drawing into a `width` x `height` offscreen
    /// framebuffer. nullptr and `error` set when no GL ES 3 driver is there.
    static std::unique_ptr<GlContext> CreateHeadless(int width, int height, std::string* error = nullptr);

    virtual void MakeCurrent() = 0;
    /// Shows the frame (swaps a window's buffers; nothing offscreen).
    virtual void Present() = 0;
    /// Changes the offscreen size; a window follows its own size.
    virtual void Resize(int width, int height) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// The GL name of the framebuffer that is shown (0 for a window).
    virtual std::uint32_t framebuffer() const = 0;
};

/// The pixels of the context's framebuffer, row 0 at the top.
Image ReadFramebuffer(GlContext& gl);

}  // namespace eng
