#pragma once
// Tweens: the world service that makes and runs tweens and sequences, at the tweens phase of each frame
// (after routines and timers, before animation). Reach it as world.Service<Tweens>().
//
// Every tween has an owner, a node or component, and dies with it without running any callback; so the
// getter and setter of a tween may capture a raw pointer to its owner. A tween made while the tweens phase
// runs (in a callback) first moves in the next frame; any other first moves in the frame's tweens phase.
//
// Building a tween for a new kind of value is one call to To. The UI's fades, fills, colours and sizes
// are made this way, the element owning its tween:
//
//     Tween Fade(Image& image, float alpha, float seconds) {
//         return image.world().Service<Tweens>().To(
//             image, [p = &image] { return p->color.a; }, [p = &image](float a) { p->color.a = a; },
//             alpha, seconds);
//     }
//
// To takes float, glm::vec2, glm::vec3, glm::vec4 (colours) and glm::quat (slerped the short way). Node
// moves, turns, scales, punches, shakes and paths are in NodeTweens.h.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

class World;

class Tweens {
  public:
    explicit Tweens(World& world);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// Tweens the value behind `get` and `set` to `end` over `duration` seconds. An empty or dead owner
    /// gives an inactive handle.
    template <tween_detail::TweenValue T>
    Tween To(Ref<Object> owner, std::type_identity_t<std::function<T()>> get,
             std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
        auto core = std::make_shared<tween_detail::PropertyCore<T>>();
        core->get = std::move(get);
        core->set = std::move(set);
        core->target = end;
        return Tween(Add(owner, duration, core));
    }

    /// A number from `from` to `to`, handed to `onValue` each frame.
    Tween Number(Ref<Object> owner, float from, float to, float duration, std::function<void(float)> onValue);

    /// Types `text` into `set` character by character over `duration` (UTF-8 characters are never split).
    /// With `richText`, markup tags `<...>` appear whole and take no time.
    Tween Text(Ref<Object> owner, std::string text, float duration,
               std::function<void(const std::string&)> set, bool richText = true);

    /// A tween that calls `apply` with its eased progress each frame (usually 0 to 1; loops and yoyo
    /// included); `start` runs once when its delay is over. The building block of shaped motions.
    Tween Custom(Ref<Object> owner, float duration, std::function<void(float)> apply,
                 std::function<void()> start = {});

    /// An empty sequence owned by `owner`; fill it before the frame's tweens phase.
    Sequence NewSequence(Ref<Object> owner);

    /// Kills every tween and sequence owned by `owner` (not those inside a sequence); returns how many.
    int Kill(const Object& owner, bool complete = false);
    /// Tweens and sequences running on their own (not counting those inside sequences).
    std::size_t activeCount() const;

    World& world() const { return world_; }

  private:
    std::weak_ptr<tween_detail::Core> Add(Ref<Object> owner, float duration,
                                          std::shared_ptr<tween_detail::Core> core);
    void Update();

    World& world_;
    std::vector<std::shared_ptr<tween_detail::Core>> active_;
    std::vector<std::shared_ptr<tween_detail::Core>> pending_;  // made while updating
    bool updating_ = false;
};

/// The characters shown after `count` of them have been typed: whole UTF-8 sequences, and with `richText`
/// every tag `<...>` met so far. Used by Tweens::Text.
std::string TypedPrefix(std::string_view text, int count, bool richText);
/// How many characters Tweens::Text types for `text`.
int TypedLength(std::string_view text, bool richText);

}  // namespace eng
