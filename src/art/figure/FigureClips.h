#pragma once
// The figure's motion: clips compiled from the compact recipes in assets/figure/clips/, and the state
// machine that plays them under the names the game's characters use ("Idle 0".."Idle 2", "CatWalk n",
// "Win Dance n", "Win n", "Lose n", ...).
//
// A recipe is a pose (Euler degrees per bone, applied z, x, y, about the bind pose's axes: x tips a bone
// forwards or back, z out to the side) plus waves that move bones about it, or, with "type": "catwalk",
// the walk's own parameters (cycle, stride, sway), which are solved into keys so that the planted foot
// stays put while the figure moves at its walking speed. Left-side entries are mirrored to the right.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace art::figure {

struct Body;
struct ClipRecipe;

/// How much of a clip to make: all of it, or only its name, length and looping (for a state machine that
/// plays along and moves no bone, which then costs nothing to make).
enum class ClipPart { Whole, TimingOnly };

/// One clip from its recipe; null (and a log line) when the recipe names no length.
std::shared_ptr<eng::AnimationClip> CompileClip(const nlohmann::json& recipe, const Body& body,
                                                ClipPart part = ClipPart::Whole);

/// The state machine over the compiled clips, with the parameters and transitions the game drives.
std::shared_ptr<eng::AnimatorController> BuildController(
    const std::vector<std::shared_ptr<const eng::AnimationClip>>& clips);

/// Metres a second the catwalk clips assume at "Speed" 1: the figure's own walking speed.
constexpr float kWalkSpeed = 1.0f;

}  // namespace art::figure
