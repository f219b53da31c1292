#pragma once
// Tween handles. A tween changes a value from where it is when it starts to an end value over a duration;
// a sequence plays tweens, gaps and calls on one timeline. Both are made by the `Tweens` service
// (Tweens.h) and driven by it once a frame; the handles below only steer them.
//
// A handle is a weak reference: copying it is cheap, and every call on a handle whose tween has ended,
// been killed or lost its owner does nothing (IsActive() says false). Options are set right after making
// the tween, in the same frame, before it first runs:
//
//     tween::LocalMoveY(card, 760, 0.5f).SetDelay(0.2f).SetEase(Ease::OutBack).OnComplete([this] { Next();
//     });
//
// Time: a tween advances by the frame's game time (it stands still at time scale 0) unless SetRealTime()
// is given. Its start value is read when its delay is over, so chained tweens start where the one before
// ended. Tweens go on while their owner's node is switched off, and die silently (no callbacks) with it.

#include <concepts>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace eng {

/// How a tween with several loops starts each new loop: from the beginning, by playing backwards, or
/// from where the previous loop ended (each loop adds the whole change again).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

class Tweens;
class Tween;
class Sequence;

namespace tween_detail {

/// The state every tween and sequence shares. Positions are seconds since the tween was made, delay
/// included; a sequence places the tweens it holds by the same means.
class Core {
  public:
    virtual ~Core() = default;

    Ref<Object> owner;
    float delay = 0;
    float duration = 0;  // one loop
    int loops = 1;       // -1: for ever (inside a sequence: once)
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool realTime = false;
    bool nested = false;  // held and driven by a sequence
    std::function<void()> onComplete;

    bool dead() const { return dead_; }
    bool started() const { return started_; }
    double position() const { return position_; }
    bool OwnerAlive() const { return owner.Alive(); }
    bool Infinite() const { return loops < 0 && !nested; }
    /// Delay plus every loop; for ever loops the span of one loop.
    double Span() const;

    /// Places the tween at `p` seconds (clamped to its span). With `fire`, the calls it passes run (in a
    /// sequence) and so does its completion. Without, it only sets its values.
    void GoTo(double p, bool fire);
    /// Moves on by `dt` seconds, as the service does once a frame; ends the tween when it completes.
    void Advance(double dt);
    /// Ends the tween; with `complete`, it first jumps to its end (the end of this loop, for ever loops)
    /// and runs its completion.
    void Kill(bool complete);

    /// Property tweens only: the end value is added to the start value.
    virtual void SetRelative(bool) {}
    /// Property tweens only: plays from `end` (or start + end) to the present value, which is set at once.
    virtual void MakeFrom(bool /*relative*/) {}

  protected:
    /// Reads the start values; runs once, when the delay is over.
    virtual void Startup() {}
    /// Sets the values for loop `loop` at eased progress `e` (usually 0..1; back and elastic overshoot).
    virtual void Apply(int loop, float e, bool fire) = 0;

  private:
    int Count() const;  // loops to play: for ever loops and empty tweens count once
    void ApplyAt(int loop, float local, bool fire);
    void End();

    double position_ = -1;  // never placed
    bool started_ = false;
    bool completed_ = false;
    bool dead_ = false;
};

/// Value arithmetic for the types a tween can drive.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

template <class T>
T Lerp(const T& a, const T& b, float t) {
    if constexpr (std::same_as<T, glm::quat>)
        return glm::slerp(a, b, t);
    else
        return a + (b - a) * t;
}
template <class T>
T Add(const T& a, const T& b) {
    if constexpr (std::same_as<T, glm::quat>)
        return glm::normalize(a * b);
    else
        return a + b;
}
template <class T>
T Diff(const T& from, const T& to) {
    if constexpr (std::same_as<T, glm::quat>)
        return glm::inverse(from) * to;
    else
        return to - from;
}
template <class T>
T Times(const T& d, float k) {
    if constexpr (std::same_as<T, glm::quat>)
        return glm::angleAxis(glm::angle(d) * k, glm::axis(d));
    else
        return d * k;
}

/// A tween of one value, read and written through a getter and a setter.
template <TweenValue T>
class PropertyCore final : public Core {
  public:
    std::function<T()> get;
    std::function<void(T)> set;
    T target{};

    void SetRelative(bool on) override { relative_ = on; }
    void MakeFrom(bool relative) override {
        const T now = get();
        from_ = relative ? Add(now, target) : target;
        to_ = now;
        fromSet_ = true;
        set(from_);
    }

  protected:
    void Startup() override {
        if (fromSet_) return;
        from_ = get();
        to_ = relative_ ? Add(from_, target) : target;
    }
    void Apply(int loop, float e, bool) override {
        T a = from_, b = to_;
        if (loopType == LoopType::Incremental && loop > 0) {
            const T shift = Times(Diff(from_, to_), static_cast<float>(loop));
            a = Add(a, shift);
            b = Add(b, shift);
        }
        set(Lerp(a, b, e));
    }

  private:
    T from_{}, to_{};
    bool relative_ = false;
    bool fromSet_ = false;
};

/// A tween that hands its eased progress to a function: punches, shakes, paths, typed text.
class CurveCore final : public Core {
  public:
    std::function<void()> startup;
    std::function<void(float)> apply;

  protected:
    void Startup() override {
        if (startup) startup();
    }
    void Apply(int, float e, bool) override { apply(e); }
};

/// A timeline of tweens and calls.
class SequenceCore final : public Core {
  public:
    SequenceCore() { ease = Ease::Linear; }
    /// Adds at `at` seconds; false when the tween cannot join (already running or held elsewhere).
    bool Insert(double at, const std::shared_ptr<Core>& tween);
    void InsertCall(double at, std::function<void()> call);
    void Extend(double to) { duration = static_cast<float>(std::max<double>(duration, to)); }
    double lastStart = 0;  // where the last tween went in, for Join

  protected:
    void Apply(int loop, float e, bool fire) override;

  private:
    struct Item {
        double start;
        std::shared_ptr<Core> tween;
        std::function<void()> call;
    };
    void Move(double from, double to, bool fire);
    void Place(Item item);

    std::vector<Item> items_;  // by start time; equal starts keep the order they were added in
    double inner_ = -1;  // where the items were last placed; -1: before the start (calls at 0 still due)
    int innerLoop_ = 0;
};

}  // namespace tween_detail

/// The steering shared by tween and sequence handles. Setters return the handle for chaining.
template <class Self>
class TweenControl {
  public:
    Self& SetDelay(float seconds) {
        return Set([&](auto& c) { c.delay = std::max(0.0f, seconds); });
    }
    Self& SetEase(Ease e) {
        return Set([&](auto& c) { c.ease = e; });
    }
    /// `loops` runs in all (1: once); -1 loops for ever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([&](auto& c) {
            c.loops = loops == 0 ? 1 : loops;
            c.loopType = type;
        });
    }
    /// Advances by real time: goes on at time scale 0.
    Self& SetRealTime(bool on = true) {
        return Set([&](auto& c) { c.realTime = on; });
    }
    Self& OnComplete(std::function<void()> f) {
        return Set([&](auto& c) { c.onComplete = std::move(f); });
    }

    /// Ends the tween now; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false) const {
        if (auto c = Live()) c->Kill(complete);
    }
    /// Not yet ended, killed or orphaned.
    bool IsActive() const { return Live() != nullptr; }
    /// One loop, without the delay.
    float Duration() const {
        auto c = Live();
        return c ? c->duration : 0.0f;
    }

  protected:
    TweenControl() = default;
    explicit TweenControl(std::weak_ptr<tween_detail::Core> core) : core_(std::move(core)) {}
    std::shared_ptr<tween_detail::Core> Live() const {
        auto c = core_.lock();
        return c && !c->dead() && c->OwnerAlive() ? c : nullptr;
    }
    template <class F>
    Self& Set(F&& f) {
        if (auto c = Live()) f(*c);
        return static_cast<Self&>(*this);
    }
    std::weak_ptr<tween_detail::Core> core_;

    friend class Sequence;
};

/// A handle to one tween.
class Tween : public TweenControl<Tween> {
  public:
    Tween() = default;
    /// The end value counts from the start value (end = start + given; for rotations, start then given).
    Tween& SetRelative(bool on = true) {
        return Set([&](auto& c) { c.SetRelative(on); });
    }
    /// Plays backwards: the value jumps at once to the given end (or, with `relative`, to the present value
    /// plus it) and tweens back to where it is now.
    Tween& From(bool relative = false) {
        return Set([&](auto& c) { c.MakeFrom(relative); });
    }

  private:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(std::weak_ptr<tween_detail::Core> core) : TweenControl(std::move(core)) {}
};

/// A handle to a sequence: a timeline of tweens, gaps and calls. Tweens are placed when they are added,
/// before the sequence first runs; a tween that already runs or sits in another sequence is refused (and
/// logged). The tweens inside keep their own ease, delay (part of their slot) and loops (for ever counts as
/// once), and are steered only through the sequence. A sequence has the linear ease unless told otherwise.
/// Calls run when the timeline passes them going forwards.
class Sequence : public TweenControl<Sequence> {
  public:
    Sequence() = default;
    /// After everything so far.
    Sequence& Append(const Tween& t);
    /// At the same start as the tween added last.
    Sequence& Join(const Tween& t);
    /// At `at` seconds from the sequence's start.
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float at, std::function<void()> call);

    /// This sequence as a tween, to nest it in another sequence.
    operator Tween() const { return Tween(core_); }

  private:
    friend class Tweens;
    explicit Sequence(std::weak_ptr<tween_detail::Core> core) : TweenControl(std::move(core)) {}
    Sequence& Put(double at, const Tween& t);
    tween_detail::SequenceCore* Seq() const;
};

}  // namespace eng
