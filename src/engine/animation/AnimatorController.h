#pragma once
// AnimatorController: the shared, read-only state machine an Animator plays. States play a clip; each
// state's transitions, and the any-state transitions, move to another state when all their conditions
// hold on the animator's parameters (and, with an exit time, when playback passes it), cross-fading for
// their duration. Build one in code:
//
//     auto c = std::make_shared<AnimatorController>();
//     c->AddParameter("Speed", AnimatorParameterType::Float, 1);
//     c->AddParameter("CatWalk 0", AnimatorParameterType::Trigger);
//     c->AddState("Idle 1", idleClip);
//     c->AddState("CatWalk 0", walkClip).speedParameter = "Speed";
//     c->AddTransition("Idle 1", "CatWalk 0").If("CatWalk 0").Duration(0.25f);
//     c->AddTransition("Win 0", "Idle 1").ExitTime(1);   // when the win clip has played once
//
// The first state added is the default state unless defaultState names another.
// AnimatorOverrideController swaps clips by the name of the clip a state plays.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state. Below 1 it is met once per loop (0.9: near the end of every
    /// loop); from 1 up, once, when playback reaches it.
    float exitTime = 1;
    float duration = 0;  // seconds of cross-fade
    float offset = 0;    // normalised time the target starts at

    // Chained setup.
    AnimatorTransition& If(std::string p) { return Add(std::move(p), ConditionMode::If, 0); }
    AnimatorTransition& IfNot(std::string p) { return Add(std::move(p), ConditionMode::IfNot, 0); }
    AnimatorTransition& Greater(std::string p, float v) {
        return Add(std::move(p), ConditionMode::Greater, v);
    }
    AnimatorTransition& Less(std::string p, float v) { return Add(std::move(p), ConditionMode::Less, v); }
    AnimatorTransition& Equals(std::string p, int v) {
        return Add(std::move(p), ConditionMode::Equals, static_cast<float>(v));
    }
    AnimatorTransition& NotEqual(std::string p, int v) {
        return Add(std::move(p), ConditionMode::NotEqual, static_cast<float>(v));
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& Offset(float normalized) {
        offset = normalized;
        return *this;
    }

  private:
    AnimatorTransition& Add(std::string p, ConditionMode m, float v) {
        conditions.push_back({std::move(p), m, v});
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    /// When set, the state's speed is multiplied by this float parameter.
    std::string speedParameter;
    /// -1: as the clip says; 0: plays once and holds its last pose; 1: loops.
    int loop = -1;
    std::vector<AnimatorTransition> transitions;  // tried in order
};

class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tried before the current state's
    std::string defaultState;

    AnimatorParameter& AddParameter(std::string paramName, AnimatorParameterType type,
                                    float defaultValue = 0);
    /// Adds a state; the first one becomes the default unless defaultState is set.
    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip);
    /// A transition from state `from` (which must exist) to state `to`.
    AnimatorTransition& AddTransition(const std::string& from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    /// The index of a state or parameter by name, or -1.
    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view paramName) const;
    int DefaultStateIndex() const;
};

/// Plays a controller with some of its clips replaced: by the name of the clip a state plays.
class AnimatorOverrideController {
  public:
    explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> base)
        : controller(std::move(base)) {}
    std::shared_ptr<const AnimatorController> controller;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips;

    void Set(const std::string& originalClipName, std::shared_ptr<const AnimationClip> clip) {
        clips[originalClipName] = std::move(clip);
    }
    /// The clip to play in place of `original` (itself when it is not overridden).
    const std::shared_ptr<const AnimationClip>& Resolve(
        const std::shared_ptr<const AnimationClip>& original) const;
};

}  // namespace eng
