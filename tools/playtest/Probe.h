#pragma once
// What the playtest tool asks of the screens: where a node is, whether it shows and can be tapped, and
// what the player can read. Screen points are window pixels, y down.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace playtest {

/// Finds a node by name or by the tail of its path ("uiSetting/btnMusic"), active ones first.
eng::Node* FindNode(eng::World& world, const std::string& name);
/// For each of `names`, the first node of that name that shows on screen, or nullptr: what FindNode finds
/// whenever what it finds is on screen. One walk serves them all, and it passes over switched-off
/// subtrees, where nothing shows.
std::vector<eng::Node*> FindShown(eng::World& world, const std::vector<const char*>& names);
/// Whether the node shows on screen (active, not transparent, inside the screen and its masks).
bool OnScreen(eng::World& world, eng::Node& node);
/// Whether the node is a control (something that reacts to taps).
bool IsControl(eng::World& world, eng::Node& node);
/// Whether the node is a control that a tap at its centre would reach now.
bool Tappable(eng::World& world, eng::Node& node);
/// Where a tap on the node lands; nullopt when it is not on screen.
std::optional<glm::vec2> ScreenPoint(eng::World& world, eng::Node& node);
/// Why a tap at `p` would not reach `node` (covered by another node, or nothing there), or "".
std::string WhyNotReached(eng::World& world, eng::Node& node, glm::vec2 p);
/// The texts of every visible label, in drawing order.
std::vector<std::string> VisibleLabels(eng::World& world);
/// The names of every control that can be tapped now.
std::vector<std::string> TappableControls(eng::World& world);
/// The screen points of tappable controls, for the monkey.
std::vector<glm::vec2> TappablePoints(eng::World& world);

}  // namespace playtest
