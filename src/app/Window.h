#pragma once
// Window: the desktop window with its OpenGL ES context, and the translation of its events (mouse,
// touch, wheel, keys, text, resizing, going to the background) into the world's input.

#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/render/GlContext.h"

namespace app {

class Window final : public eng::GlContext {
  public:
    /// Opens a resizable window; nullptr and `error` set when there is no display.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string* error);
    ~Window() override;

    struct Events {
        bool quit = false;
        bool paused = false;   // went to the background
        bool resumed = false;  // came back
    };
    /// Reads the pending events into `input`. When `wait` is set, sleeps until one arrives (while paused).
    Events Pump(eng::Input& input, bool wait);

    void MakeCurrent() override;
    void Present() override;
    void Resize(int, int) override {}
    int width() const override;
    int height() const override;
    std::uint32_t framebuffer() const override { return 0; }

  private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
