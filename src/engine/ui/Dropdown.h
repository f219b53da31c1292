#pragma once
// Dropdown: shows the chosen option in `captionText`; a tap opens a list of all options over everything
// (its own canvas on top), a tap on an option chooses it and closes the list, and a tap beside the list
// closes it unchanged. onValueChanged carries the new index, only when it changes.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Font.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {

class Text;

class Dropdown : public Selectable {
  public:
    struct Option {
        std::string text;
    };
    /// How the list looks.
    struct Style {
        std::shared_ptr<Sprite> panel;  // sliced behind the list
        glm::vec4 panelColor{1, 1, 1, 1};
        glm::vec4 itemColor{1, 1, 1, 0};
        glm::vec4 selectedColor{1.0f, 0.42f, 0.71f, 0.25f};
        glm::vec4 textColor{0.25f, 0.16f, 0.3f, 1};
        std::shared_ptr<Font> font;  // nullptr: the default font
        float fontSize = 44;
        float itemHeight = 110;
        int maxVisibleItems = 5;
        float padding = 14;
    };

    std::vector<Option> options;
    Ref<Text> captionText;
    Style style;
    Event<int> onValueChanged;

    int value() const { return value_; }
    /// Chooses an option (clamped to the list) and raises onValueChanged when it changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    /// Writes the chosen option's text into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool shown() const { return static_cast<bool>(list_); }
    /// The list's node while shown (its items are named "Item 0", "Item 1"...).
    Node* list() const { return list_.Get(); }

    void OnPointerClick(PointerData&) override;

  protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

  private:
    int value_ = 0;
    Ref<Node> list_;
};

}  // namespace eng::ui
