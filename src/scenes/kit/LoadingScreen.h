#pragma once
// The full-screen loading overlay every main scene opens behind: the candy sky, the logo, a filling bar
// and a line. It takes every tap while it shows.

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace eng {
class Scene;
}

namespace kit {

struct LoadingScreen {
    eng::Node& canvas;     // hide it to uncover the scene
    eng::ui::Image& fill;  // the bar, "fakeFill", starting at 0.1
};

LoadingScreen BuildLoadingScreen(eng::Scene& scene, const std::string& line);

}  // namespace kit
