#pragma once
// Dialogs: the windows that the local services show on their own (the consent form), drawn over the
// whole game and kept across scene loads. The app may give them its own look by setting `builder`;
// without one they are plain panels. Reach it as world.Service<platform::local::Dialogs>().

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace eng {
class World;
}

namespace platform::local {

struct DialogSpec {
    struct Choice {
        std::string name;  // the button's node name
        std::string label;
        bool primary = false;  // the action the dialog suggests
    };
    std::string name;  // the dialog's node name
    std::string title;
    std::string message;
    std::vector<Choice> choices;
};

class Dialogs {
  public:
    /// Builds the dialog's contents under `root` (a full-screen node on a top-most canvas) and makes
    /// each choice's button call `choose` with the choice's index.
    using Builder =
        std::function<void(eng::Node& root, const DialogSpec& spec, std::function<void(int)> choose)>;

    explicit Dialogs(eng::World& world) : world_(world) {}

    /// Shows the dialog; the first tap on a choice closes it and calls `chosen` with its index.
    /// Main thread.
    eng::Ref<eng::Node> Show(const DialogSpec& spec, std::function<void(int)> chosen);

    Builder builder;

  private:
    eng::World& world_;
};

/// The plain look: a white panel, the texts, one button a choice.
void BuildPlainDialog(eng::Node& root, const DialogSpec& spec, std::function<void(int)> choose);

}  // namespace platform::local
