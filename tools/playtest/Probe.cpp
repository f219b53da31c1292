#include "Probe.h"

#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace playtest {
namespace {

eng::ui::UiSystem& Ui(eng::World& world) { return world.Service<eng::ui::UiSystem>(); }

/// Depth first, without building the path of a node whose name cannot match: a path "a/b" can only
/// end at a node whose name ends with "b".
struct NameSearch {
    eng::World& world;
    const std::string& name;
    std::string_view last;  // the name's last step
    bool isPath;
    eng::Node* inactive = nullptr;

    bool Matches(const eng::Node& n) const {
        if (!isPath) return n.name == name;
        if (n.name == name) return true;
        if (!std::string_view(n.name).ends_with(last)) return false;
        const std::string path = n.Path();
        return path == name || (path.size() > name.size() && path.ends_with("/" + name));
    }
    /// The first active match on screen under `n` (itself included), remembering the first match.
    eng::Node* Visit(eng::Node& n) {
        if (Matches(n)) {
            if (n.activeInHierarchy() && Ui(world).IsOnScreen(n)) return &n;
            if (!inactive) inactive = &n;
        }
        for (const auto& child : n.children())
            if (eng::Node* found = Visit(*child)) return found;
        return nullptr;
    }
};

}  // namespace

eng::Node* FindNode(eng::World& world, const std::string& name) {
    const auto slash = name.rfind('/');
    NameSearch search{
        world, name,
        slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1),
        slash != std::string::npos};
    for (eng::Scene* s : world.LoadedScenes())
        for (const auto& root : s->roots())
            if (eng::Node* found = search.Visit(*root)) return found;
    return search.inactive;
}

namespace {

struct ShownSearch {
    eng::World& world;
    const std::vector<const char*>& names;
    std::vector<eng::Node*> found;
    std::size_t left;

    void Visit(eng::Node& n) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!found[i] && n.name == names[i] && n.activeInHierarchy() && Ui(world).IsOnScreen(n)) {
                found[i] = &n;
                --left;
            }
        for (const auto& child : n.children()) {
            if (left == 0) return;
            if (child->activeSelf()) Visit(*child);
        }
    }
};

}  // namespace

std::vector<eng::Node*> FindShown(eng::World& world, const std::vector<const char*>& names) {
    ShownSearch search{world, names, std::vector<eng::Node*>(names.size()), names.size()};
    for (eng::Scene* s : world.LoadedScenes())
        for (const auto& root : s->roots()) {
            if (search.left == 0) break;
            if (root->activeSelf()) search.Visit(*root);
        }
    // A path names a node by its place: it is looked for as FindNode looks for it.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::string_view(names[i]).find('/') != std::string_view::npos) {
            eng::Node* n = FindNode(world, names[i]);
            search.found[i] = n && n->activeInHierarchy() && Ui(world).IsOnScreen(*n) ? n : nullptr;
        }
    return search.found;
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
