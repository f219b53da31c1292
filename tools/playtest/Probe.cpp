#include "Probe.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/Canvas.h"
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
    std::vector<std::string_view> names;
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

/// Where a node stands in a depth-first walk of the loaded scenes: its scene, then the sibling index of
/// each node from the top down to it. Empty for a node of a scene that is not loaded.
std::vector<int> TreePlace(const std::vector<eng::Scene*>& scenes, const eng::Node& node) {
    std::vector<int> place;
    for (const eng::Node* n = &node; n; n = n->parent()) place.push_back(n->siblingIndex());
    const auto scene = std::find(scenes.begin(), scenes.end(), node.scene());
    if (scene == scenes.end()) return {};
    place.push_back(static_cast<int>(scene - scenes.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

/// The tops of the enabled canvases in the order a depth-first walk of the loaded scenes meets them,
/// each canvas inside another left to the outer one's walk. Nothing else can be on screen.
std::vector<eng::Node*> CanvasTops(eng::World& world) {
    std::vector<eng::Node*> nodes;
    for (eng::ui::Canvas* c : Ui(world).EnabledCanvases()) nodes.push_back(&c->node());
    std::vector<std::pair<std::vector<int>, eng::Node*>> placed;
    const std::vector<eng::Scene*> scenes = world.LoadedScenes();
    for (eng::Node* n : nodes) {
        bool inner = false;
        for (const eng::Node* up = n->parent(); up && !inner; up = up->parent())
            inner = std::find(nodes.begin(), nodes.end(), up) != nodes.end();
        if (inner) continue;
        if (auto place = TreePlace(scenes, *n); !place.empty()) placed.emplace_back(std::move(place), n);
    }
    std::sort(placed.begin(), placed.end());
    std::vector<eng::Node*> tops;
    tops.reserve(placed.size());
    for (auto& p : placed) tops.push_back(p.second);
    return tops;
}

}  // namespace

std::vector<eng::Node*> FindShown(eng::World& world, const std::vector<const char*>& names) {
    ShownSearch search{
        world, {names.begin(), names.end()}, std::vector<eng::Node*>(names.size()), names.size()};
    // Only what lies under an enabled canvas can be on screen: the rest of the scenes is not walked. The
    // canvases are walked in tree order, so the first match is the one a walk of the whole tree meets.
    for (eng::Node* top : CanvasTops(world)) {
        if (search.left == 0) break;
        search.Visit(*top);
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
