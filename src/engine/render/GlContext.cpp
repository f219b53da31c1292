#include "engine/render/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <spdlog/spdlog.h>

#include "engine/render/Gl.h"

namespace eng {
namespace {

class HeadlessContext final : public GlContext {
  public:
    ~HeadlessContext() override {
        if (display_ == EGL_NO_DISPLAY) return;
        if (context_ != EGL_NO_CONTEXT) {
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
            DeleteTargets();
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
        // The display stays initialised: terminating it unloads the driver, which then leaves its own
        // allocations unreachable (leak checkers report them), and the next context would load it again.
        // It is also shared by every context of the process: terminating it would break the others.
    }

    bool Open(int width, int height, std::string* error) {
        auto fail = [&](const char* why) {
            if (error) *error = why;
            return false;
        };
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY) display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display_ == EGL_NO_DISPLAY) return fail("no EGL display");
        if (!eglInitialize(display_, nullptr, nullptr)) {
            display_ = EGL_NO_DISPLAY;
            return fail("EGL does not start");
        }
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        eglChooseConfig(display_, attribs, &config, 1, &count);
        const EGLint ctxAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        context_ =
            eglCreateContext(display_, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ctxAttribs);
        if (context_ == EGL_NO_CONTEXT) return fail("no OpenGL ES 3 context");
        MakeCurrent();
        Resize(width, height);
        return true;
    }

    void MakeCurrent() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }
    // A frame is shown once it is drawn, as a window's swap waits for it. Without the wait a software
    // rasterizer lets the main thread run many frames ahead, each queued frame holding its binned
    // triangles: a drawn battle then held some 800 MB more than it needed.
    void Present() override { glFinish(); }
    void Resize(int width, int height) override {
        if (width == width_ && height == height_ && fbo_) return;
        DeleteTargets();
        width_ = width;
        height_ = height;
        glGenRenderbuffers(2, rbo_);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rbo_[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            spdlog::error("GlContext: offscreen framebuffer {}x{} is incomplete", width, height);
    }
    int width() const override { return width_; }
    int height() const override { return height_; }
    std::uint32_t framebuffer() const override { return fbo_; }

  private:
    void DeleteTargets() {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (rbo_[0]) glDeleteRenderbuffers(2, rbo_);
        fbo_ = 0;
        rbo_[0] = rbo_[1] = 0;
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint fbo_ = 0;
    GLuint rbo_[2] = {0, 0};
    int width_ = 0, height_ = 0;
};

}  // namespace

Image ReadFramebuffer(GlContext& gl) {
    gl.MakeCurrent();
    Image img = Image::Blank(gl.width(), gl.height());
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    img.FlipVertically();
    return img;
}

std::unique_ptr<GlContext> GlContext::CreateHeadless(int width, int height, std::string* error) {
    auto ctx = std::make_unique<HeadlessContext>();
    if (!ctx->Open(width, height, error)) return nullptr;
    return ctx;
}

}  // namespace eng
