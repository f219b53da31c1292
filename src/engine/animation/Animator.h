#pragma once
// Animator: plays an AnimatorController on the bones under its node, at the animation phase of each
// frame (after tweens, before late update), by game time: it stands still at time scale 0.
//
// Bones are the nodes below the animator's node, found by name (the first depth-first; the subtree of a
// node with an animator of its own is left to that animator). The animator only writes bones' local
// transforms; a skinned mesh reads their world matrices. A bone's rest pose, taken when the bones are
// bound, fills the channels a clip does not key. Bones no playing clip animates are left alone.
//
// Parameters: triggers stay set until a transition that tests them fires (or ResetTrigger). Setting an
// unknown parameter does nothing. Transitions are tried at most once a frame, never while a cross-fade
// runs; Play and CrossFade act at once, whatever is running. A cross-fade that interrupts another (or
// restarts the playing state) fades from the pose the interrupted one had reached.
//
// While the animator is disabled or its node is off it is culled: no time passes, no bone is written and
// no event is sent; state and parameters are kept.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {

class Animator : public Component {
  public:
    /// Sets the state machine and starts it afresh: parameters at their defaults, the default state at 0.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// Plays `overrides`' controller with its clips swapped. When it is the controller already playing,
    /// state, time and parameters are kept; null removes the overrides.
    void SetOverrideController(std::shared_ptr<const AnimatorOverrideController> overrides);
    const AnimatorController* controller() const { return controller_.get(); }

    /// Playback speed of the whole animator (cross-fades included); 0 freezes it.
    float speed = 1;
    /// Receives each clip event that playback passes, in time order.
    std::function<void(const AnimationEvent&)> onEvent;

    // ---- Parameters
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // ---- Playback
    /// Jumps to `state` at `normalizedTime`; without one, from the start unless the state is already
    /// playing, which then goes on. Ends any cross-fade. Unknown states are logged and ignored.
    void Play(std::string_view state, std::optional<float> normalizedTime = {});
    /// Cross-fades to `state` over `seconds`, the state starting at `normalizedTime` (0 when not given).
    void CrossFade(std::string_view state, float seconds, std::optional<float> normalizedTime = {});
    /// Runs the state machine `seconds` on and writes the pose now; Advance(0) applies a Play at once.
    void Advance(float seconds);

    bool HasState(std::string_view state) const;
    /// The playing state (the one faded from, during a cross-fade); empty without a controller.
    const std::string& currentStateName() const;
    /// Playback of the current state in loops of its clip: 0 at the start, 1 at its end, 2.5 half-way
    /// through the third loop of a looping state. It goes on past 1 for clips that do not loop.
    float normalizedTime() const;
    bool IsInTransition() const { return next_.state >= 0; }
    /// The state faded to, empty when no cross-fade runs.
    const std::string& nextStateName() const;
    /// How far the cross-fade has come, 0 to 1 (0 when none runs).
    float transitionProgress() const;

    // ---- Bones
    /// Binds the bones again, for when the hierarchy under the animator has changed.
    void Rebind();
    /// The bound bone of that name, or nullptr.
    Node* Bone(std::string_view name);

  protected:
    void Awake() override;

  private:
    struct Playing {
        int state = -1;
        double time = 0;           // seconds into the state, its speed applied
        double eventsFrom = 0;     // events after this time are still due
        float prevNormalized = 0;  // normalised time before this frame's step
    };
    struct BoneSlot {
        Ref<Node> node;
        BonePose rest;
    };
    /// The controller's names as indices, found once a controller: a transition's target state and the
    /// parameter of each of its conditions (-1 where there is none of that name).
    struct TransitionLinks {
        int to = -1;
        std::vector<int> parameters;
    };
    struct Links {
        std::vector<TransitionLinks> any;                 // per any-state transition
        std::vector<std::vector<TransitionLinks>> state;  // per state, per transition
        std::vector<int> speed;                           // per state: its speed parameter
    };
    struct Binding {
        std::shared_ptr<const AnimationClip> clip;  // held so the key stays valid
        std::vector<int> bones;                     // per track: bound bone, or -1
    };

    void Reset();
    void Bind();
    void Tick();
    Playing Enter(int state, float normalizedTime) const;
    float StateSpeed(int state) const;
    const std::shared_ptr<const AnimationClip>& ClipOf(int state) const;
    bool Loops(int state) const;
    double Length(int state) const;
    float NormalizedOf(const Playing& p) const;
    void Step(Playing& p, double dt);
    /// False when a callback destroyed the animator or restarted its playback.
    bool SendEvents(Playing& p);
    bool TryTransitions();
    void Link();
    bool Ready(const AnimatorTransition& t, const TransitionLinks& links, bool any) const;
    void Begin(const AnimatorTransition& t, const TransitionLinks& links);
    void StartFade(int state, float seconds, float normalizedTime);
    const std::vector<int>& BonesOf(const std::shared_ptr<const AnimationClip>& clip);
    void Sample(const Playing& p, std::vector<BonePose>& pose, std::vector<char>& touched);
    void WritePose();
    int Param(std::string_view name, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorOverrideController> overrides_;
    std::vector<float> values_;  // per parameter
    Links links_;
    Playing current_, next_;
    double fadeTime_ = 0, fadeLength_ = 0;
    std::uint64_t generation_ = 0;  // counts jumps (Play, cross-fades, new controllers)
    bool fromSnapshot_ = false;     // the fade starts from a frozen pose, not from current_
    std::vector<BonePose> snapshot_;
    std::vector<char> snapshotTouched_;
    std::vector<BonePose> output_;
    std::vector<char> outputTouched_;
    std::vector<BonePose> scratch_;
    std::vector<char> scratchTouched_;

    bool bound_ = false;
    std::vector<BoneSlot> bones_;
    std::unordered_map<std::string, int> boneIndex_;
    std::vector<Binding> bindings_;
};

/// The nodes under `root` by name (the first of each name depth-first, `root` included), not entering a
/// node other than `root` that has an animator of its own.
std::unordered_map<std::string, Node*> CollectBones(Node& root);

}  // namespace eng
