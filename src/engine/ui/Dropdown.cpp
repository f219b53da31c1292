/*
 * Keeps the chosen index and builds the list of options anew each time it opens. Show() makes a
 * canvas node holding a blocker and a panel with a scrolling column of one button per option;
 * Hide() destroys it. A tap on an option runs SetValue and then Hide, a tap on the blocker just
 * Hide. While list_ refers to a node, Show() does nothing, so later changes to `options` or
 * `style` appear at the next opening.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {

constexpr int kListSortingOrder = 30000;

/// The see-through cover behind an open list: a tap on it closes the list.
class ListBlocker : public Component, public PointerListener {
  public:
    Ref<Dropdown> owner;
    unsigned pointerEvents() const override { return kPointerClick; }
    void OnPointerClick(PointerData&) override {
        if (Dropdown* d = owner.Get()) d->Hide();
    }
};

}  // namespace

void Dropdown::SetValueWithoutNotify(int index) {
    // With 3 options, index 7 becomes 2. The empty case is separate because std::clamp needs its
    // upper bound, here -1, not to be below the lower.
    value_ = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    const int before = value_;
    SetValueWithoutNotify(index);
    // Compares the clamped value: with the last option already chosen, a larger index raises
    // nothing.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t});
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // `options` is public and may have shrunk since value_ was set; the caption is then blank.
    if (Text* t = captionText.Get())
        t->text =
            value_ < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value_)].text : "";
}

void Dropdown::OnPointerClick(PointerData&) {
    if (isActiveAndEnabled() && IsInteractable()) Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs from the canvas's node, not from this one, so it would stay open if not
    // closed here.
    Hide();
}

void Dropdown::Hide() {
    if (Node* n = list_.Get()) {
        n->SetActive(false);
        world().Destroy(*n);
    }
    // Makes shown() false at once, so Show() can open a new list straight away.
    list_.Reset();
}

void Dropdown::Show() {
    if (list_ || options.empty()) return;
    RectTransform& self = Rt(node());
    Canvas* canvas = self.canvas();
    if (!canvas) return;
    const Rect at = self.CanvasRect();
    const Rect whole = canvas->rect();

    World& w = world();
    Node& list = w.CreateNode("Dropdown List", &canvas->node());
    list_ = &list;
    Rt(list).Stretch();
    Canvas& top = list.Add<Canvas>();
    top.overrideSorting = true;
    top.sortingOrder = kListSortingOrder;

    Node& blocker = list.AddChild("Blocker");
    Rt(blocker).Stretch();
    blocker.Add<Image>().color = glm::vec4(0);
    blocker.Add<ListBlocker>().owner = this;

    const int shownItems = std::min(static_cast<int>(options.size()), std::max(1, style.maxVisibleItems));
    // With 8 options and the default style, 5 rows give 5 * 110 + 2 * 14 = 578. A control whose
    // lower edge is at -300 on a canvas ending at -960 has room, since -878 is above -960.
    const float height = static_cast<float>(shownItems) * style.itemHeight + 2 * style.padding;
    // Below the control, or above it when the canvas has no room below.
    const bool below = at.min.y - height >= whole.min.y;
    Node& panel = list.AddChild("Panel");
    RectTransform& prt = Rt(panel);
    // The pivot sits on the edge touching the control, so the panel grows away from it, down or
    // up.
    prt.pivot = {0, below ? 1.0f : 0.0f};
    prt.sizeDelta = {at.width(), height};
    prt.SetAnchoredPosition({at.min.x, below ? at.min.y : at.max.y});
    Image& bg = panel.Add<Image>();
    bg.sprite = style.panel;
    bg.type = Image::Type::Sliced;
    bg.color = style.panelColor;
    panel.Add<Mask>();
    ScrollRect& scroll = panel.Add<ScrollRect>();

    Node& content = panel.AddChild("Content");
    RectTransform& crt = Rt(content);
    // Spans the panel's width and hangs from its top edge; the fitter below sets the height from
    // the rows.
    crt.SetAnchors({0, 1}, {1, 1});
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, 0};
    auto& column = content.Add<VerticalLayoutGroup>();
    column.padding = {style.padding, style.padding, style.padding, style.padding};
    column.childForceExpandWidth = true;
    auto& fit = content.Add<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    scroll.content = &crt;

    Ref<Dropdown> self_ref(this);
    for (std::size_t i = 0; i < options.size(); ++i) {
        Node& item = content.AddChild("Item " + std::to_string(i));
        Rt(item);
        auto& element = item.Add<LayoutElement>();
        element.preferredHeight = style.itemHeight;
        Image& ibg = item.Add<Image>();
        ibg.color = static_cast<int>(i) == value_ ? style.selectedColor : style.itemColor;
        Button& b = item.Add<Button>();
        b.squash = false;
        const int index = static_cast<int>(i);
        // `index` is a copy made for this item. SetValue comes first because Hide destroys the
        // list that holds the clicked button.
        b.OnClick(Ref<Object>(this), [self_ref, index] {
            if (Dropdown* d = self_ref.Get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
        Node& label = item.AddChild("Label");
        Rt(label).Stretch({style.padding * 2, 0, style.padding * 2, 0});
        Text& t = label.Add<Text>();
        t.text = options[i].text;
        t.font = style.font;
        t.fontSize = style.fontSize;
        t.color = style.textColor;
        t.alignment = Alignment::Left;
        t.wrap = false;
        t.bestFit = true;
        // Option texts show as written, with any '<...>' in them left as plain characters.
        t.richText = false;
    }
}

}  // namespace eng::ui
