/*
 * Runs a shared state machine against one animator's own parameter values and writes the resulting
 * bone transforms. Tick hands the frame's time to Advance, which steps the playing state and the
 * fade target, sends due events, ends a finished fade, tries transitions and then writes the pose,
 * in that order. Names become indices in Link when the controller changes and bone slots in Bind
 * on first need; the frame code works on those indices. Play, StartFade and Reset raise
 * generation_, by which SendEvents notices that a callback replaced the playback it was walking.
 */
#include "engine/animation/Animator.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace eng {

namespace {

// Parents are entered before their children and emplace keeps an existing entry, which is what
// makes the first node of a name win. The root skips the Animator test because it carries the
// asking animator itself; otherwise Bind would collect nothing.
void CollectInto(Node& n, bool isRoot, std::unordered_map<std::string, Node*>& out) {
    if (!isRoot && n.Get<Animator>()) return;
    out.emplace(n.name, &n);
    for (auto& c : n.children()) CollectInto(*c, false, out);
}

// glm::slerp falls back to a linear mix for nearly equal rotations, so the result is normalised to
// stay a unit quaternion.
BonePose Blend(const BonePose& a, const BonePose& b, float w) {
    return {glm::mix(a.position, b.position, w), glm::normalize(glm::slerp(a.rotation, b.rotation, w)),
            glm::mix(a.scale, b.scale, w)};
}

/// Whether playback from `prev` to `cur` (normalised) passed the exit time `exit`: once per loop below 1.
bool PassedExit(float prev, float cur, float exit) {
    if (cur <= prev) return false;
    if (exit >= 1) return prev < exit && cur >= exit;
    // With exit 0.9, a step from 0.8 to 0.95 gives floor(-0.1) + 1 = 0, so the next point is 0.9
    // and it is passed; from 0.95 to 1.2 the next point is 1.9 and it is not. A prev exactly on an
    // exit point already looks to the next loop, so that point is not met twice.
    const float next = std::max(0.0f, std::floor(prev - exit) + 1) + exit;  // the first exit point after prev
    return next <= cur;
}

}  // namespace

std::unordered_map<std::string, Node*> CollectBones(Node& root) {
    std::unordered_map<std::string, Node*> out;
    CollectInto(root, true, out);
    return out;
}

void Animator::Awake() {
    world().AddHook(Phase::Animation, Ref<Object>(this), [this] { Tick(); });
}

void Animator::Tick() {
    // This gate covers the per-frame path alone: a direct call to Advance also runs on a disabled
    // animator.
    if (!isActiveAndEnabled() || !controller_) return;
    Advance(world().clock().deltaTime());
}

// ---- Controller and parameters

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Dropped before Reset, so that entering the default state resolves the new controller's own
    // clips.
    overrides_ = nullptr;
    Reset();
}

void Animator::SetOverrideController(std::shared_ptr<const AnimatorOverrideController> overrides) {
    // With the same controller, playback keeps its time in seconds, so a replacement clip of
    // another length shifts the normalised time: 1 s into a 2 s clip is 0.5, but 0.25 once a 4 s
    // clip takes its place.
    if (overrides && overrides->controller != controller_) {
        controller_ = overrides->controller;
        Reset();
    }
    overrides_ = std::move(overrides);
}

void Animator::Reset() {
    // Tells a SendEvents call further up the stack that its Playing has been replaced. The bound
    // bones and their rest poses stay, as they depend on the hierarchy and not on the controller.
    ++generation_;
    values_.clear();
    current_ = {};
    next_ = {};
    fromSnapshot_ = false;
    bindings_.clear();
    Link();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
    // Without states the index is -1 and current_ stays empty, which makes Advance return at once.
    const int first = controller_->DefaultStateIndex();
    if (first >= 0) current_ = Enter(first, 0);
}

// Builds arrays parallel to the controller's states, transitions and conditions, and values_
// likewise follows its parameters. The controller must therefore keep its entries and their order
// while an animator plays it, or the indices no longer match.
void Animator::Link() {
    links_ = {};
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    auto linksOf = [&c](const AnimatorTransition& t) {
        TransitionLinks l;
        l.to = c.FindState(t.to);
        for (const AnimatorCondition& condition : t.conditions)
            l.parameters.push_back(c.FindParameter(condition.parameter));
        return l;
    };
    for (const AnimatorTransition& t : c.anyStateTransitions) links_.any.push_back(linksOf(t));
    for (const AnimatorState& state : c.states) {
        auto& out = links_.state.emplace_back();
        for (const AnimatorTransition& t : state.transitions) out.push_back(linksOf(t));
        // -1 stands for both no speed parameter and an unknown name; StateSpeed then uses the
        // state's speed alone.
        links_.speed.push_back(state.speedParameter.empty() ? -1 : c.FindParameter(state.speedParameter));
    }
}

// The type has to match as well as the name: SetFloat on an Int parameter changes nothing, and
// GetFloat on it returns 0.
int Animator::Param(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) return -1;
    const int i = controller_->FindParameter(name);
    if (i < 0 || controller_->parameters[i].type != type) {
        spdlog::debug("Animator {}: no parameter {} of that type", node().name, name);
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Param(name, AnimatorParameterType::Bool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Param(name, AnimatorParameterType::Float); i >= 0) values_[i] = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Every parameter type shares the float array; integers are exact there up to 16777216 in
    // magnitude.
    if (const int i = Param(name, AnimatorParameterType::Int); i >= 0) values_[i] = static_cast<float>(value);
}
void Animator::SetTrigger(std::string_view name) {
    if (const int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Param(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 0;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i] != 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Param(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ---- States

const std::shared_ptr<const AnimationClip>& Animator::ClipOf(int state) const {
    // Returns a reference into the controller or the override map, so a caller that runs callbacks
    // must copy the pointer first. The state index has to be valid, since it is not checked here.
    const auto& clip = controller_->states[state].clip;
    return overrides_ ? overrides_->Resolve(clip) : clip;
}

bool Animator::Loops(int state) const {
    const int loop = controller_->states[state].loop;
    // A state's own setting, 0 or 1, outranks the clip's flag; -1 falls through to it.
    if (loop >= 0) return loop != 0;
    const auto& clip = ClipOf(state);
    return clip && clip->loop;
}

double Animator::Length(int state) const {
    const auto& clip = ClipOf(state);
    return clip ? clip->length : 0.0;
}

float Animator::NormalizedOf(const Playing& p) const {
    if (p.state < 0) return 0;
    const double length = Length(p.state);
    // A state without a clip, or with one of zero length, counts as finished once time moves: it
    // jumps from 0 to 1, so an exit time of 1 is met on its first forward step.
    if (length <= 0) return p.time > 0 ? 1.0f : 0.0f;
    return static_cast<float>(p.time / length);
}

float Animator::StateSpeed(int state) const {
    const AnimatorState& s = controller_->states[state];
    float k = s.speed;
    if (const int i = links_.speed[state]; i >= 0) k *= values_[i];
    return k;
}

Animator::Playing Animator::Enter(int state, float normalizedTime) const {
    Playing p;
    p.state = state;
    // The start is given in loops but kept in seconds: 0.25 of a 2 s clip starts at 0.5 s.
    p.time = normalizedTime * Length(state);
    p.eventsFrom = p.time - 1e-6;  // an event right at the start is due
    p.prevNormalized = normalizedTime;
    return p;
}

bool Animator::HasState(std::string_view state) const {
    return controller_ && controller_->FindState(state) >= 0;
}

const std::string& Animator::currentStateName() const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    return controller_ && current_.state >= 0 ? controller_->states[current_.state].name : none;
}

const std::string& Animator::nextStateName() const {
    static const std::string none;
    return controller_ && next_.state >= 0 ? controller_->states[next_.state].name : none;
}

float Animator::normalizedTime() const { return controller_ ? NormalizedOf(current_) : 0.0f; }

float Animator::transitionProgress() const {
    if (!IsInTransition() || fadeLength_ <= 0) return 0;
    // The clamp matters when an event callback asks after fadeTime_ has run past the end but
    // before Advance closes the fade, and when a negative speed takes fadeTime_ below 0.
    return static_cast<float>(std::clamp(fadeTime_ / fadeLength_, 0.0, 1.0));
}

void Animator::Play(std::string_view state, std::optional<float> normalizedTime) {
    const int i = controller_ ? controller_->FindState(state) : -1;
    if (i < 0) {
        spdlog::warn("Animator {}: no state {}", node().name, state);
        return;
    }
    ++generation_;
    fromSnapshot_ = false;
    // A state being faded to counts as already playing: it is promoted with its time kept, and the
    // check below then leaves it running. With no fade, next_.state is -1 and cannot match i.
    if (!normalizedTime && i == next_.state) current_ = next_;
    next_ = {};
    if (!normalizedTime && i == current_.state) return;
    current_ = Enter(i, normalizedTime.value_or(0));
}

void Animator::CrossFade(std::string_view state, float seconds, std::optional<float> normalizedTime) {
    const int i = controller_ ? controller_->FindState(state) : -1;
    if (i < 0) {
        spdlog::warn("Animator {}: no state {}", node().name, state);
        return;
    }
    // Repeating the request each frame would otherwise restart the fade every time and it would
    // not finish.
    if (IsInTransition() && i == next_.state) return;
    StartFade(i, seconds, normalizedTime.value_or(0));
}

void Animator::StartFade(int state, float seconds, float normalizedTime) {
    ++generation_;
    if (seconds <= 0) {
        current_ = Enter(state, normalizedTime);
        next_ = {};
        fromSnapshot_ = false;
        return;
    }
    if (IsInTransition() || state == current_.state) {
        // Fade from the pose reached so far, so that the interruption does not jump.
        if (!bound_) Bind();
        // Bind fills output_ with rest poses and clears fromSnapshot_, so it has to run before
        // this copy and before the flag is set.
        snapshot_ = output_;
        snapshotTouched_ = outputTouched_;
        fromSnapshot_ = true;
        // The interrupted fade's target becomes the current state, while the frozen pose stands in
        // for its picture.
        if (IsInTransition()) current_ = next_;
    } else {
        fromSnapshot_ = false;
    }
    next_ = Enter(state, normalizedTime);
    fadeTime_ = 0;
    fadeLength_ = seconds;
}

// ---- The frame

void Animator::Step(Playing& p, double dt) {
    // Must be read before the time moves: Ready compares the two ends of this step to find a
    // passed exit point.
    p.prevNormalized = NormalizedOf(p);
    p.time += dt * StateSpeed(p.state);
}

bool Animator::SendEvents(Playing& p) {
    const auto clip = ClipOf(p.state);  // a copy: a callback may swap clips
    const double from = p.eventsFrom, to = p.time;
    // Moved on before the early returns, so events passed without a listener are not delivered
    // later. The maximum keeps backward playback from making events due a second time.
    p.eventsFrom = std::max(p.eventsFrom, p.time);
    if (!clip || clip->events.empty() || !onEvent || to <= from || clip->length <= 0) return true;
    const Ref<Animator> self(this);
    const std::uint64_t generation = generation_;
    const double length = clip->length;
    const bool loops = Loops(p.state);
    // Event times are unrolled over loops. For a 2 s looping clip stepped from 3.5 to 4.5, k runs
    // from 1 to 2, and an event at 0.5 falls at 2.5, already past, and at 4.5, which is sent.
    // Without looping, just k = 0 is walked.
    const double first = std::max(0.0, std::floor(from / length));
    const double last = loops ? std::floor(to / length) : 0.0;
    // At most 64 loops are walked per call, which bounds the work when a large step meets a very
    // short clip.
    for (double k = first; k <= last && k < first + 64; ++k)
        for (const AnimationEvent& e : clip->events) {
            const double at = k * length + e.time;
            if (at <= from || at > to) continue;
            // Called through a copy, because the callback may assign onEvent and so destroy the
            // function being run.
            auto callback = onEvent;
            callback(e);
            // The animator may be gone here, so self is tested before generation_ is read, and the
            // caller must return without touching members.
            if (!self || generation != generation_) return false;
        }
    return true;
}

bool Animator::Ready(const AnimatorTransition& t, const TransitionLinks& links, bool any) const {
    if (t.conditions.empty() && (!t.hasExitTime || any)) return false;  // would fire every frame
    // This is true just in the frame that passes the exit point, so the conditions must hold in
    // that same frame. Any-state transitions ignore their exit time.
    if (t.hasExitTime && !any && !PassedExit(current_.prevNormalized, NormalizedOf(current_), t.exitTime))
        return false;
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& c = t.conditions[k];
        const int i = links.parameters[k];
        // A condition on an unknown parameter blocks the whole transition, whatever its mode.
        if (i < 0) return false;
        const float v = values_[i];
        const bool isInt = controller_->parameters[i].type == AnimatorParameterType::Int;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = isInt ? std::lround(v) == std::lround(c.threshold) : v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = isInt ? std::lround(v) != std::lround(c.threshold) : v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Begin(const AnimatorTransition& t, const TransitionLinks& links) {
    // Consumes the triggers this transition tests; other triggers stay set for later transitions.
    for (const int i : links.parameters)
        if (i >= 0 && controller_->parameters[i].type == AnimatorParameterType::Trigger) values_[i] = 0;
    StartFade(links.to, t.duration, t.offset);
}

bool Animator::TryTransitions() {
    const auto& any = controller_->anyStateTransitions;
    for (std::size_t k = 0; k < any.size(); ++k) {
        const TransitionLinks& links = links_.any[k];
        if (links.to < 0 || links.to == current_.state) continue;  // never restarts the state in play
        if (Ready(any[k], links, true)) {
            Begin(any[k], links);
            return true;
        }
    }
    const auto& own = controller_->states[current_.state].transitions;
    for (std::size_t k = 0; k < own.size(); ++k) {
        const TransitionLinks& links = links_.state[current_.state][k];
        // Unlike the any-state loop, this one lets a state target itself, which restarts it
        // through a fade from the frozen pose.
        if (links.to < 0) continue;
        if (Ready(own[k], links, false)) {
            Begin(own[k], links);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float seconds) {
    if (!controller_ || current_.state < 0) return;
    if (!bound_) Bind();
    // The fade runs on this scaled time too, though not on the states' own speeds: at speed 2 a
    // 0.25 s fade takes 0.125 s.
    const double dt = static_cast<double>(seconds) * speed;
    Step(current_, dt);
    if (IsInTransition()) {
        Step(next_, dt);
        fadeTime_ += dt;
    }
    // Both states have been stepped before the first callback runs, so a callback sees this
    // frame's times. On false the frame ends without writing a pose.
    if (!SendEvents(current_)) return;
    if (IsInTransition() && !SendEvents(next_)) return;
    if (IsInTransition() && fadeTime_ >= fadeLength_) {
        current_ = next_;
        next_ = {};
        fromSnapshot_ = false;
    }
    // A fade that starts here has progress 0, so this frame still shows the source pose; a
    // transition of zero duration shows its target at once.
    if (!IsInTransition()) TryTransitions();
    WritePose();
}

// ---- Bones and pose

void Animator::Bind() {
    std::unordered_map<std::string, BonePose> oldRest;
    // Rest poses are carried over by name, because bones that were already animated now hold a
    // posed transform that must not be taken for their rest.
    for (auto& [name, i] : boneIndex_) oldRest[name] = bones_[i].rest;
    bones_.clear();
    boneIndex_.clear();
    bindings_.clear();
    for (auto& [name, n] : CollectBones(node())) {
        auto old = oldRest.find(name);
        const BonePose rest = old != oldRest.end()
                                  ? old->second
                                  : BonePose{n->localPosition(), n->localRotation(), n->localScale()};
        boneIndex_[name] = static_cast<int>(bones_.size());
        bones_.push_back({Ref<Node>(n), rest});
    }
    // Slot numbers may differ after a new collection, so every per-bone buffer is refilled and a
    // frozen pose is given up; a running fade then continues from current_.
    output_.resize(bones_.size());
    for (std::size_t b = 0; b < bones_.size(); ++b) output_[b] = bones_[b].rest;
    outputTouched_.assign(bones_.size(), 0);
    snapshot_ = output_;
    snapshotTouched_ = outputTouched_;
    fromSnapshot_ = false;
    bound_ = true;
}

void Animator::Rebind() {
    bound_ = false;
    Bind();
}

Node* Animator::Bone(std::string_view name) {
    if (!bound_) Bind();
    auto it = boneIndex_.find(std::string(name));
    return it == boneIndex_.end() ? nullptr : bones_[it->second].node.Get();
}

const std::vector<int>& Animator::BonesOf(const std::shared_ptr<const AnimationClip>& clip) {
    for (const Binding& b : bindings_)
        if (b.clip == clip) return b.bones;
    Binding b{clip, {}};
    for (const BoneTrack& t : clip->tracks) {
        auto it = boneIndex_.find(t.bone);
        b.bones.push_back(it == boneIndex_.end() ? -1 : it->second);
    }
    // The returned reference points into bindings_ and may dangle once another clip is added, so
    // use it before the next call.
    bindings_.push_back(std::move(b));
    return bindings_.back().bones;
}

void Animator::Sample(const Playing& p, std::vector<BonePose>& pose, std::vector<char>& touched) {
    pose.resize(bones_.size());
    // Starting from rest supplies the channels a track has no keys for; otherwise last frame's
    // values would show through.
    for (std::size_t b = 0; b < bones_.size(); ++b) pose[b] = bones_[b].rest;
    touched.assign(bones_.size(), 0);
    const auto clip = ClipOf(p.state);
    if (!clip) return;
    const float t = clip->ClipTime(p.time, Loops(p.state));
    const std::vector<int>& map = BonesOf(clip);
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        if (map[i] < 0) continue;
        clip->tracks[i].Sample(t, pose[map[i]]);
        touched[map[i]] = 1;
    }
}

void Animator::WritePose() {
    if (IsInTransition() && fromSnapshot_) {
        output_ = snapshot_;
        outputTouched_ = snapshotTouched_;
    } else {
        Sample(current_, output_, outputTouched_);
    }
    if (IsInTransition()) {
        Sample(next_, scratch_, scratchTouched_);
        const float w = transitionProgress();
        for (std::size_t b = 0; b < bones_.size(); ++b) {
            if (!outputTouched_[b] && !scratchTouched_[b]) continue;
            // An untouched slot in scratch_ holds the rest pose, so a bone keyed just by the
            // source eases to rest, and one keyed just by the target eases out of it.
            output_[b] = Blend(outputTouched_[b] ? output_[b] : bones_[b].rest, scratch_[b], w);
            // Marked so that the bone is written below, and so that a snapshot of this output
            // includes it.
            outputTouched_[b] = 1;
        }
    }
    for (std::size_t b = 0; b < bones_.size(); ++b) {
        if (!outputTouched_[b]) continue;
        Node* n = bones_[b].node.Get();
        if (!n) continue;
        n->SetLocalPosition(output_[b].position);
        n->SetLocalRotation(output_[b].rotation);
        n->SetLocalScale(output_[b].scale);
    }
}

}  // namespace eng
