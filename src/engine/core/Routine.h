#pragma once
// Routines are C++20 coroutines owned by a component (Component::StartRoutine). The first step runs at
// once; afterwards the world resumes a routine when what it awaits is ready. A routine dies with its
// owner and stops when the owner's node is switched off.
//
//     Routine Fader::FadeOut() {
//         co_await Seconds(0.5f);          // game time: stands still at time scale 0
//         co_await WaitUntil([this] { return done; });
//         co_await Play(OtherRoutine());   // runs another routine to its end
//     }
//
// g++ 12 miscompiles some co_await expressions: keep every co_await a whole statement or an
// initialiser, never inside if (...) or ?:, and give WaitUntil only lambdas that capture pointers or
// plain values (it checks that at compile time).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

class Routine;

/// What a suspended routine waits for.
struct Wait {
    enum class Kind : std::uint8_t {
        None,
        NextFrame,
        GameSeconds,
        RealSeconds,
        Condition,
        EndOfFrame,
        Child
    };
    Kind kind = Kind::None;
    bool negate = false;      // Condition: wait while instead of until
    std::uint64_t frame = 0;  // NextFrame: the frame it was set in
    double until = 0;         // GameSeconds / RealSeconds: the clock value to reach
    int framesLeft = 0;       // NextFrame: frames still to pass
    bool (*test)(const void*) = nullptr;
    alignas(std::max_align_t) unsigned char storage[48];
};

/// How many routines have ended by an exception since the process started (each is also logged).
int RoutineFailures();

class Routine {
  public:
    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child;  // a routine this one awaits; owned here

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

  private:
    Handle h_;
};

namespace routine_detail {
/// The world's clocks, as the routine waits read them. Set by the world each frame.
struct Now {
    std::uint64_t frame = 0;
    double gameTime = 0;
    double realTime = 0;
};
Now& CurrentNow();
/// Runs one step of a routine if what it waits for is ready (endOfFrame: this is the end-of-frame pass).
/// Returns true once the routine has finished.
bool Step(Routine::Handle h, bool endOfFrame);
/// Starts a routine: runs its first step at once. Returns true if it already finished.
bool Begin(Routine::Handle h);

template <class Set>
struct WaitAwaiter {
    Set set;
    explicit WaitAwaiter(Set s) : set(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { set(h.promise().wait); }
    void await_resume() const noexcept {}
};
}  // namespace routine_detail

/// Waits `s` seconds of game time.
struct Seconds {
    double s;
    explicit Seconds(double seconds) : s(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& w = h.promise().wait;
        w.kind = Wait::Kind::GameSeconds;
        w.until = routine_detail::CurrentNow().gameTime + s;
    }
    void await_resume() const noexcept {}
};

/// Waits `s` seconds of real time (time scale ignored).
struct RealSeconds {
    double s;
    explicit RealSeconds(double seconds) : s(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& w = h.promise().wait;
        w.kind = Wait::Kind::RealSeconds;
        w.until = routine_detail::CurrentNow().realTime + s;
    }
    void await_resume() const noexcept {}
};

/// Waits `n` frames (one by default).
struct NextFrame {
    int n;
    explicit NextFrame(int frames = 1) : n(frames) {}
    bool await_ready() const noexcept { return n <= 0; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& w = h.promise().wait;
        w.kind = Wait::Kind::NextFrame;
        w.frame = routine_detail::CurrentNow().frame;
        w.framesLeft = n;
    }
    void await_resume() const noexcept {}
};

/// Waits until the frame's routines, animation and late updates have run, just before drawing.
struct EndOfFrame {
    EndOfFrame() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait.kind = Wait::Kind::EndOfFrame; }
    void await_resume() const noexcept {}
};

/// Waits until `test()` is true, checked once a frame (and at once).
template <class F>
struct WaitUntil {
    static_assert(std::is_trivially_destructible_v<F> && std::is_trivially_copyable_v<F>,
                  "WaitUntil takes a lambda that captures only pointers and plain values");
    static_assert(sizeof(F) <= sizeof(Wait::storage), "WaitUntil lambda too large");
    F test;
    bool negate;
    explicit WaitUntil(F f, bool whileTrue = false) : test(f), negate(whileTrue) {}
    bool await_ready() const { return static_cast<bool>(test()) != negate; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& w = h.promise().wait;
        w.kind = Wait::Kind::Condition;
        w.negate = negate;
        ::new (static_cast<void*>(w.storage)) F(test);
        w.test = [](const void* p) { return static_cast<bool>((*std::launder(static_cast<const F*>(p)))()); };
    }
    void await_resume() const noexcept {}
};

/// Waits while `test()` is true.
template <class F>
struct WaitWhile : WaitUntil<F> {
    explicit WaitWhile(F f) : WaitUntil<F>(f, true) {}
};

/// Runs another routine to its end: `co_await Play(Other());`.
struct Play {
    Routine::Handle child;
    explicit Play(Routine r) : child(r.Release()) {}
    bool await_ready() noexcept {
        if (!child || routine_detail::Begin(child)) {
            if (child) child.destroy();
            child = {};
            return true;
        }
        return false;
    }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait.kind = Wait::Kind::Child;
        h.promise().child = child;
        child = {};
    }
    void await_resume() const noexcept {}
};

}  // namespace eng
