#include "Probe.h"

namespace playtest {

eng::Node* FindNode(eng::World& world, const std::string& name) {
    eng::Node* inactive = nullptr;
    for (eng::Scene* s : world.LoadedScenes()) {
        std::vector<eng::Node*> stack;
        for (auto& r : s->roots()) stack.push_back(r.get());
        while (!stack.empty()) {
            eng::Node* n = stack.back();
            stack.pop_back();
            std::string path = n->Path();
            bool match = n->name == name || (path.size() > name.size() && path.ends_with("/" + name));
            if (match) {
                if (n->activeInHierarchy()) return n;
                if (!inactive) inactive = n;
            }
            for (auto it = n->children().rbegin(); it != n->children().rend(); ++it)
                stack.push_back(it->get());
        }
    }
    return inactive;
}

// Screens arrive with the UI system; until then nothing shows and nothing can be tapped.
bool OnScreen(eng::World&, eng::Node&) { return false; }
bool IsControl(eng::World&, eng::Node&) { return false; }
bool Tappable(eng::World&, eng::Node&) { return false; }
std::optional<glm::vec2> ScreenPoint(eng::World&, eng::Node&) { return std::nullopt; }
std::string WhyNotReached(eng::World&, eng::Node&, glm::vec2) { return "is not a control"; }
std::vector<std::string> VisibleLabels(eng::World&) { return {}; }
std::vector<std::string> TappableControls(eng::World&) { return {}; }
std::vector<glm::vec2> TappablePoints(eng::World&) { return {}; }

}  // namespace playtest
