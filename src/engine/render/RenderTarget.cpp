/*
 * Renders into a texture, optionally through a multisampled framebuffer whose colour Resolve
 * copies into the texture's own. Create and Release handle the GL objects as one set, and Resize
 * runs both when the size really changes. With multisampling, the texture shows what was drawn
 * only after Resolve.
 */
#include "engine/render/RenderTarget.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/render/Gl.h"

namespace eng {

RenderTarget::RenderTarget(int width, int height, int samples)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), samples_(samples > 1 ? samples : 0) {
    Create();
}

RenderTarget::~RenderTarget() { Release(); }

// A new size means a new Texture object, so a pointer fetched earlier does not follow the target.
void RenderTarget::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
    Create();
}

void RenderTarget::Create() {
    // Remembered so that creating or resizing a target leaves the caller's framebuffer bound.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    texture_ = std::make_shared<Texture>(width_, height_, nullptr, Texture::Filter::Linear);
    GLuint fb = 0, rb = 0;
    glGenFramebuffers(1, &fb);
    glGenRenderbuffers(1, &rb);
    fbo_ = fb;
    depth_ = rb;
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->glName(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        spdlog::error("RenderTarget: {}x{} framebuffer is incomplete", width_, height_);
    if (samples_) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // The driver may allow fewer samples than asked for. If at most one remains, no second
        // framebuffer is made and drawing goes straight to the texture.
        const int samples = std::min(samples_, static_cast<int>(maxSamples));
        if (samples > 1) {
            GLuint mf = 0, mr[2] = {0, 0};
            glGenFramebuffers(1, &mf);
            glGenRenderbuffers(2, mr);
            msaaFbo_ = mf;
            msaaColor_ = mr[0];
            msaaDepth_ = mr[1];
            glBindRenderbuffer(GL_RENDERBUFFER, mr[0]);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
            glBindRenderbuffer(GL_RENDERBUFFER, mr[1]);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width_, height_);
            glBindFramebuffer(GL_FRAMEBUFFER, mf);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mr[0]);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mr[1]);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                spdlog::error("RenderTarget: {}x{} multisampled framebuffer is incomplete", width_, height_);
        }
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void RenderTarget::Release() {
    GLuint fbs[2] = {fbo_, msaaFbo_};
    GLuint rbs[3] = {depth_, msaaColor_, msaaDepth_};
    // GL ignores the name 0, so a target without multisampling takes the same path.
    glDeleteFramebuffers(2, fbs);
    glDeleteRenderbuffers(3, rbs);
    fbo_ = depth_ = msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    texture_.reset();
}

void RenderTarget::Resolve() const {
    if (!msaaFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    // Both rectangles match, as GL requires when resolving samples. Depth and stencil are not
    // copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the resolved framebuffer bound for reading as well as drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

}  // namespace eng
