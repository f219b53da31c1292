/*
 * Opens an SDL window with an OpenGL ES 3 context and feeds its events to the game's input.
 * Opening either hands back a complete window or cleans up and reports why not; the destructor
 * undoes the same steps in reverse. Each pump refreshes the screen size, switches text input on or
 * off, then drains the event queue, turning window coordinates into drawable pixels. Quit, pause
 * and resume are returned to the caller instead of being acted on.
 */
#include "app/Window.h"

#include <SDL.h>

#include <string>

#include <string>

namespace app {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Meaningful only while fingerDown is set.
    SDL_FingerID finger = 0;
    bool fingerDown = false;
};

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string* error) {
    // Takes SDL's error text at the moment of failure, before any cleanup can replace it.
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why + ": " + SDL_GetError();
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail("no display to open a window on");
    // Without a display SDL falls back to drivers that show nothing; a window nobody sees is a failure,
    // unless someone asked for such a driver on purpose.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
        // No Window object exists yet whose destructor would balance the init above, so it is
        // undone by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error) *error = "no display to open a window on (set DISPLAY or WAYLAND_DISPLAY)";
        return nullptr;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The constructor is private, which rules out make_unique. From here on the object owns what
    // is opened: an early return destroys it, and its destructor releases whatever exists so far.
    auto w = std::unique_ptr<Window>(new Window());
    w->impl_ = std::make_unique<Impl>();
    w->impl_->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->impl_->window) return fail("cannot open a window");
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) return fail("no OpenGL ES 3 for the window");
    SDL_GL_SetSwapInterval(1);
    return w;
}

Window::~Window() {
    if (!impl_) return;
    // The context goes before the window it was created for. Either may be null when opening
    // stopped halfway.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }
void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

// Size in real pixels, which on a high-DPI display is larger than the window size SDL reports.
int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}
int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

namespace {

eng::Key ToKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return eng::Key::Enter;
        case SDLK_BACKSPACE:
            return eng::Key::Backspace;
        case SDLK_LEFT:
            return eng::Key::Left;
        case SDLK_RIGHT:
            return eng::Key::Right;
        default:
            return eng::Key::Other;
    }
}

}  // namespace

Window::Events Window::Pump(eng::Input& input, bool wait) {
    Events out;
    // Pointer positions are in drawable pixels, like the framebuffer the game draws.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    // Mouse events come in window units. With a window 540 wide and a drawable 1080 wide, sx is 2
    // and a click at x 100 lands at 200. The lower bound of 1 avoids dividing by zero.
    const float sx = static_cast<float>(width()) / std::max(ww, 1);
    const float sy = static_cast<float>(height()) / std::max(wh, 1);
    input.SetScreenSize(width(), height());
    // Text (on a phone, the keyboard on screen) is asked for only while a text field has focus.
    if (input.textInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (input.textInputWanted())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event e;
    // The wait ends after 100 ms even without an event, so a sleeping caller regularly gets to
    // look again at whether it should still sleep.
    bool have = wait ? SDL_WaitEventTimeout(&e, 100) : SDL_PollEvent(&e);
    while (have) {
        using T = eng::PointerEvent::Type;
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                out.paused = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                out.resumed = true;
                break;
            case SDL_WINDOWEVENT:
                // Minimizing a desktop window counts as going to the background, through the same
                // flags as the app events above.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) out.paused = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) out.resumed = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                input.PushPointer(
                    {e.type == SDL_MOUSEBUTTONDOWN ? T::Down : T::Up, {e.button.x * sx, e.button.y * sy}});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.PushPointer({T::Move, {e.motion.x * sx, e.motion.y * sy}});
                break;
            case SDL_MOUSEWHEEL:
                // The wheel acts where the pointer last was. preciseY keeps the fractions that
                // smooth-scrolling devices send.
                input.PushPointer({T::Wheel, input.pointerPosition(), e.wheel.preciseY});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down drives the pointer until it lifts.
                glm::vec2 p{e.tfinger.x * width(), e.tfinger.y * height()};
                // Touch coordinates run from 0 to 1 across the window, hence the scaling by
                // drawable size. A second finger fails both tests and is ignored, so the pointer
                // cannot jump between fingers.
                if (e.type == SDL_FINGERDOWN && !impl_->fingerDown) {
                    impl_->fingerDown = true;
                    impl_->finger = e.tfinger.fingerId;
                    input.PushPointer({T::Down, p});
                } else if (impl_->fingerDown && e.tfinger.fingerId == impl_->finger) {
                    input.PushPointer({e.type == SDL_FINGERUP ? T::Up : T::Move, p});
                    if (e.type == SDL_FINGERUP) impl_->fingerDown = false;
                }
                break;
            }
            case SDL_KEYDOWN:
                // Keys without a mapping still arrive, as Other; typed characters come separately
                // through SDL_TEXTINPUT.
                input.PushKey(ToKey(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                input.PushText(e.text.text);
                break;
            default:
                break;
        }
        // Later events are polled without waiting, so only the first one can block.
        have = SDL_PollEvent(&e);
    }
    return out;
}

}  // namespace app
