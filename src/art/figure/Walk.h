#pragma once
// The catwalk, solved: the recipe's cycle, stride and sway become keys for the hips, spine, arms and,
// through a two-bone solve, the legs, so that each planted foot stays where it landed while the figure
// moves forward at kWalkSpeed, and the feet land one before the other on a single line.

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"

namespace art::figure {

struct Body;

/// The catwalk clip; without `tracks` only its name, length and looping. Null (and a log line) when the
/// skeleton lacks a leg or the hips.
std::shared_ptr<eng::AnimationClip> CompileCatwalk(const nlohmann::json& recipe, const Body& body,
                                                   bool tracks = true);

}  // namespace art::figure
