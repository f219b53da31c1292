/*
 * Builds the state machine's tables and answers lookups by name with indices into them. The Add
 * methods return references into vectors, so finish setting up an entry before adding another of
 * its kind. Animator stores the indices, which is why repeated names update an entry in place.
 */
#include "engine/animation/AnimatorController.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

namespace eng {

AnimatorParameter& AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type,
                                                    float defaultValue) {
    if (const int i = FindParameter(paramName); i >= 0) {
        // A repeated name replaces type and default value but keeps the index.
        parameters[i] = {std::move(paramName), type, defaultValue};
        return parameters[i];
    }
    parameters.push_back({std::move(paramName), type, defaultValue});
    return parameters.back();
}

AnimatorState& AnimatorController::AddState(std::string stateName,
                                            std::shared_ptr<const AnimationClip> clip) {
    if (const int i = FindState(stateName); i >= 0) {
        // Just the clip changes; the state's speed, loop setting and transitions stay.
        states[i].clip = std::move(clip);
        return states[i];
    }
    AnimatorState s;
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    states.push_back(std::move(s));
    return states.back();
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, std::string to) {
    const int i = FindState(from);
    // The target name is not checked, so a transition may be added before its target state. One
    // that still has no target when Animator links it is skipped.
    if (i < 0) throw std::invalid_argument("AnimatorController: no state " + from);
    AnimatorTransition t;
    t.to = std::move(to);
    states[i].transitions.push_back(std::move(t));
    return states[i].transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    AnimatorTransition t;
    t.to = std::move(to);
    anyStateTransitions.push_back(std::move(t));
    return anyStateTransitions.back();
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

// Returns -1 just for a controller without states; an unknown default name falls back to state 0.
int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    const int i = FindState(defaultState);
    if (i < 0) spdlog::warn("AnimatorController {}: default state {} does not exist", name, defaultState);
    return i < 0 ? 0 : i;
}

const std::shared_ptr<const AnimationClip>& AnimatorOverrideController::Resolve(
    const std::shared_ptr<const AnimationClip>& original) const {
    if (!original) return original;
    auto it = clips.find(original->name);
    // A null entry counts as no override. The result refers to the argument or to the map entry,
    // so it must not outlive either.
    return it == clips.end() || !it->second ? original : it->second;
}

}  // namespace eng
