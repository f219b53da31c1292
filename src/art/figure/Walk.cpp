#include "art/figure/Walk.h"

#include <spdlog/spdlog.h>

#include "art/figure/FigureRecipe.h"

namespace art::figure {

std::shared_ptr<eng::AnimationClip> CompileCatwalk(const nlohmann::json& recipe, const Body&) {
    spdlog::error("Figure: catwalk {} cannot be solved yet", recipe.value("name", std::string()));
    return nullptr;
}

}  // namespace art::figure
