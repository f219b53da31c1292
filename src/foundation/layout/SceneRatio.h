#pragma once
// The maths of fitting a layout designed for one screen shape to another. A ratio is width / height.

#include <glm/glm.hpp>
#include <optional>

/// The screen's width / height, or nullopt for a screen without size.
std::optional<float> ScreenRatio(glm::ivec2 screen);
/// How much a layout designed at `designRatio` scales on `screen`: its ratio over the design's. nullopt
/// when either ratio is missing or not a positive number, so a bad design size never turns into a scale.
std::optional<float> SceneRatioScale(glm::ivec2 screen, float designRatio);
/// A grid's spacing once its layout shrinks by `k`, the cells keeping their size: each axis loses what a
/// cell would lose, spacing - cell * (1 - k).
glm::vec2 ScaledGridSpacing(glm::vec2 spacing, glm::vec2 cellSize, float k);
