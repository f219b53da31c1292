/*
 * Builds modal dialogs from the world's own UI nodes. Show makes a root canvas with a full-screen
 * shade, wraps the caller's callback, and hands both to the builder that was set, or to
 * BuildPlainDialog. The buttons report a position in the spec's choices; the first report closes
 * the dialog and then reaches the caller.
 */
#include "platform/local/Dialogs.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::local {

namespace {

constexpr int kTopMost = 1000;

eng::ui::Text& PlainText(eng::Node& parent, const std::string& name, const std::string& text, glm::vec2 at,
                         glm::vec2 size, float fontSize, glm::vec4 colour) {
    eng::Node& n = parent.AddChild(name);
    auto& rt = eng::ui::Rt(n);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    auto& t = n.Add<eng::ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = colour;
    t.bestFit = true;
    // Best fit may shrink long text to 40 percent of the asked size: a 64 title goes down to 25.6.
    t.minFontSize = fontSize * 0.4f;
    return t;
}

}  // namespace

void BuildPlainDialog(eng::Node& root, const DialogSpec& spec, std::function<void(int)> choose) {
    eng::Node& panel = root.AddChild("panel");
    auto& prt = eng::ui::Rt(panel);
    prt.sizeDelta = {900, 1100};
    panel.Add<eng::ui::Image>().color = {1, 1, 1, 1};
    const glm::vec4 ink{0.15f, 0.15f, 0.2f, 1};
    PlainText(panel, "title", spec.title, {0, 420}, {800, 140}, 64, ink);
    PlainText(panel, "message", spec.message, {0, 60}, {800, 520}, 40, ink);
    for (std::size_t i = 0; i < spec.choices.size(); ++i) {
        const DialogSpec::Choice& choice = spec.choices[i];
        eng::Node& b = panel.AddChild(choice.name);
        auto& rt = eng::ui::Rt(b);
        rt.sizeDelta = {700, 130};
        // Buttons 130 high at steps of 160 leave gaps of 30: the first sits at -300, the second at
        // -460.
        rt.SetAnchoredPosition({0, -300 - 160 * static_cast<float>(i)});
        auto& img = b.Add<eng::ui::Image>();
        img.color = choice.primary ? glm::vec4(0.2f, 0.4f, 0.9f, 1) : glm::vec4(0.9f, 0.9f, 0.92f, 1);
        PlainText(b, "label", choice.label, {0, 0}, {640, 110}, 46, choice.primary ? glm::vec4(1) : ink);
        auto& button = b.Add<eng::ui::Button>();
        button.targetGraphic = &img;
        const int index = static_cast<int>(i);
        button.OnClick(eng::Ref<eng::Object>(&b), [choose, index] { choose(index); });
    }
}

eng::Ref<eng::Node> Dialogs::Show(const DialogSpec& spec, std::function<void(int)> chosen) {
    eng::Node& root = world_.CreateNode(spec.name);
    root.Add<eng::ui::Canvas>().sortingOrder = kTopMost;
    root.DontDestroyOnLoad();
    // Full screen and opaque to taps, so nothing behind the dialog can be used meanwhile.
    eng::Node& shade = root.AddChild("shade");
    eng::ui::Rt(shade).Stretch();
    shade.Add<eng::ui::Image>().color = {0.1f, 0.05f, 0.15f, 0.55f};
    eng::Ref<eng::Node> self(&root);
    // The flag is shared because each button holds its own copy of choose; a plain captured bool
    // would let two buttons each answer once.
    auto once = std::make_shared<bool>(false);
    // The closure keeps a bare this, so the Dialogs object must outlive the buttons that hold it.
    auto choose = [this, self, once, chosen = std::move(chosen)](int index) {
        if (*once) return;
        *once = true;
        // The node may already be gone by another way; the caller still gets its answer then.
        if (eng::Node* n = self.Get()) {
            n->SetActive(false);  // gone from the screen now, destroyed at the end of the frame
            world_.Destroy(*n);
        }
        chosen(index);
    };
    // The conditional yields a temporary Builder, a copy when one is set, and the reference keeps
    // it alive until Show returns.
    const Builder& build = builder ? builder : Builder(BuildPlainDialog);
    build(shade, spec, choose);
    return self;
}

}  // namespace platform::local
