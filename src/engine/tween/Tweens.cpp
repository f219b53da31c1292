/*
 * Makes, runs, kills and counts tweens, and works out how much of a text has been typed. The
 * makers build a core; Add gives it an owner and duration, keeps the shared pointer and hands back
 * a weak one. Update, hooked to the tweens phase, advances the cores in active_, while those made
 * meanwhile wait in pending_. Kill takes nothing out of the lists; the sweep after Update's loop
 * does.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace eng {

Tweens::Tweens(World& world) : world_(world) {
    world_.AddHook(Phase::Tweens, [this] { Update(); });
}

// Update's loop reads active_.size() afresh at each step, so a core pushed there mid-pass would
// already move in the frame it was made; hence pending_.
std::weak_ptr<tween_detail::Core> Tweens::Add(Ref<Object> owner, float duration,
                                              std::shared_ptr<tween_detail::Core> core) {
    if (!owner) return {};
    core->owner = owner;
    core->duration = std::max(0.0f, duration);
    (updating_ ? pending_ : active_).push_back(core);
    return core;
}

Tween Tweens::Number(Ref<Object> owner, float from, float to, float duration,
                     std::function<void(float)> onValue) {
    return To<float>(
        owner, [from] { return from; }, std::move(onValue), to, duration);
}

Tween Tweens::Custom(Ref<Object> owner, float duration, std::function<void(float)> apply,
                     std::function<void()> start) {
    auto core = std::make_shared<tween_detail::CurveCore>();
    core->apply = std::move(apply);
    core->startup = std::move(start);
    return Tween(Add(owner, duration, core));
}

Tween Tweens::Text(Ref<Object> owner, std::string text, float duration,
                   std::function<void(const std::string&)> set, bool richText) {
    const int length = TypedLength(text, richText);
    // -1 matches no count, so the first call reaches `set` even with n = 0. Copies of the
    // std::function share this counter.
    auto shown = std::make_shared<int>(-1);
    return Custom(owner, duration,
                  [text = std::move(text), set = std::move(set), length, richText, shown](float e) {
                      // The clamp catches easing that overshoots: with 5 characters, e = 0.5 gives
                      // 2.5, rounded to 3, and e = 1.2 gives 6, cut to 5.
                      const int n = std::clamp(static_cast<int>(std::lround(e * length)), 0, length);
                      if (n == *shown) return;
                      *shown = n;
                      set(TypedPrefix(text, n, richText));
                  });
}

Sequence Tweens::NewSequence(Ref<Object> owner) {
    return Sequence(Add(owner, 0, std::make_shared<tween_detail::SequenceCore>()));
}

int Tweens::Kill(const Object& owner, bool complete) {
    int count = 0;
    // Copied: a kill callback may make or kill tweens.
    auto list = active_;
    // Includes tweens made earlier in the same pass. dead() is tested at each step because one
    // kill's callback may end a later entry.
    list.insert(list.end(), pending_.begin(), pending_.end());
    for (auto& c : list)
        if (!c->dead() && !c->nested && c->owner.handle() == owner.handle()) {
            c->Kill(complete);
            ++count;
        }
    return count;
}

std::size_t Tweens::activeCount() const {
    auto live = [](const auto& c) { return !c->dead() && !c->nested && c->OwnerAlive(); };
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), live) +
                                    std::count_if(pending_.begin(), pending_.end(), live));
}

void Tweens::Update() {
    const Clock& clock = world_.clock();
    updating_ = true;
    // Callbacks may add or kill tweens, but neither changes active_ during this loop, so the index
    // and `c` stay valid while Advance runs.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        tween_detail::Core& c = *active_[i];
        if (c.dead() || c.nested) continue;
        const double dt = c.realTime ? clock.unscaledDeltaTime() : clock.deltaTime();
        if (dt <= 0) continue;  // time scale 0: game-time tweens stand still, delays included
        c.Advance(dt);
    }
    updating_ = false;
    std::erase_if(active_, [](const auto& c) { return c->dead() || c->nested || !c->OwnerAlive(); });
    active_.insert(active_.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

// ---- Typed text

namespace {

std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray continuation byte or invalid lead: one byte, so the walk always moves on
}

/// The length of the tag starting at `i`, or 0 when no tag starts there.
std::size_t TagLength(std::string_view text, std::size_t i) {
    if (text[i] != '<') return 0;
    const std::size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) return 0;
    const std::size_t reopen = text.find('<', i + 1);
    // With '<' at 0 and 1 and '>' at 3, the first '<' is typed as a plain character and the tag
    // starts at 1 with length 3.
    if (reopen < close) return 0;
    return close - i + 1;
}

/// Walks `text`, calling `visible(begin, size)` for each character and `tag(begin, size)` for each tag;
/// stops when `visible` returns false.
template <class V, class T>
void Walk(std::string_view text, bool richText, V visible, T tag) {
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t t = richText ? TagLength(text, i) : 0) {
            tag(i, t);
            i += t;
            continue;
        }
        // A sequence cut off by the end of the text shrinks to the bytes left.
        const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        if (!visible(i, n)) return;
        i += n;
    }
}

}  // namespace

std::string TypedPrefix(std::string_view text, int count, bool richText) {
    std::string out;
    int typed = 0;
    Walk(
        text, richText,
        [&](std::size_t i, std::size_t n) {
            // Stops at the next character rather than right after the last typed one, so a closing
            // tag between them is still included.
            if (typed >= count) return false;
            out.append(text.substr(i, n));
            ++typed;
            return true;
        },
        [&](std::size_t i, std::size_t n) { out.append(text.substr(i, n)); });
    return out;
}

int TypedLength(std::string_view text, bool richText) {
    int count = 0;
    Walk(
        text, richText,
        [&](std::size_t, std::size_t) {
            ++count;
            return true;
        },
        [](std::size_t, std::size_t) {});
    return count;
}

}  // namespace eng
