#include "Probe.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace playtest {
namespace {

eng::ui::UiSystem& Ui(eng::World& world) { return world.Service<eng::ui::UiSystem>(); }

}  // namespace

eng::Node* FindNode(eng::World& world, const std::string& name) {
    eng::Node* inactive = nullptr;
    for (eng::Scene* s : world.LoadedScenes()) {
        std::vector<eng::Node*> stack;
        for (auto it = s->roots().rbegin(); it != s->roots().rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            eng::Node* n = stack.back();
            stack.pop_back();
            bool match = n->name == name;
            if (!match && name.find('/') != std::string::npos) {
                std::string path = n->Path();
                match = path == name || (path.size() > name.size() && path.ends_with("/" + name));
            }
            if (match) {
                if (n->activeInHierarchy() && Ui(world).IsOnScreen(*n)) return n;
                if (!inactive) inactive = n;
            }
            for (auto it = n->children().rbegin(); it != n->children().rend(); ++it)
                stack.push_back(it->get());
        }
    }
    return inactive;
}

bool OnScreen(eng::World& world, eng::Node& node) { return Ui(world).IsOnScreen(node); }

bool IsControl(eng::World&, eng::Node& node) { return node.Get<eng::ui::Selectable>() != nullptr; }

bool Tappable(eng::World& world, eng::Node& node) { return Ui(world).CanTap(node); }

std::optional<glm::vec2> ScreenPoint(eng::World& world, eng::Node& node) { return Ui(world).TapPoint(node); }

std::string WhyNotReached(eng::World& world, eng::Node& node, glm::vec2 p) {
    eng::Node* hit = Ui(world).HitNode(p);
    if (!hit) return "is not reached by a tap: nothing takes taps there";
    for (eng::Node* n = hit; n; n = n->parent())
        if (n == &node) return {};
    // A tap on a child reaches the control too; a tap on something else does not.
    return "is covered by '" + hit->Path() + "'";
}

std::vector<std::string> VisibleLabels(eng::World& world) { return Ui(world).VisibleLabels(); }

std::vector<std::string> TappableControls(eng::World& world) { return Ui(world).TappableControls(); }

std::vector<glm::vec2> TappablePoints(eng::World& world) {
    std::vector<glm::vec2> out;
    auto& ui = Ui(world);
    for (const auto& name : ui.TappableControls())
        if (eng::Node* n = FindNode(world, name))
            if (auto p = ui.TapPoint(*n)) out.push_back(*p);
    return out;
}

}  // namespace playtest
