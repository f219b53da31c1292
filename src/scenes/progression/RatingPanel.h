#pragma once
// The rating panel and the settings popup's button that opens it.

#include <glm/glm.hpp>

namespace eng {
class Node;
}
class UIManager;

namespace scenes {

/// Builds the panel on `canvas` and a "Rate us" button at `at` on the settings popup's `settingsPanel`,
/// which closes the settings and opens the panel.
void BuildRatingPanel(eng::Node& canvas, eng::Node& settingsPanel, UIManager& ui, glm::vec2 at);

}  // namespace scenes
