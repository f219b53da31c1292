#pragma once
// InputField: a one-line text field. A tap gives it focus: typed text (Input::text()) goes in at the
// caret, Backspace removes the character before it, Left and Right move it, Enter submits. It loses focus
// on Enter or when a press lands elsewhere, and then raises onEndEdit. `placeholder` shows while empty.

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Graphic;
class Text;

class InputField : public Selectable, public FocusListener {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    Ref<Text> textComponent;
    Ref<Node> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit (counted in characters)
    glm::vec4 caretColor{0.35f, 0.2f, 0.4f, 1};
    float caretWidth = 5;
    float caretBlinkRate = 0.85f;  // blinks a second

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Replaces the text (filtered like typing) and raises onValueChanged when it changed.
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool focused() const { return focused_; }
    std::size_t caretPosition() const { return caret_; }
    void ActivateInputField();

    void OnPointerClick(PointerData&) override;
    void OnFocusLost() override { EndEdit(false); }

  protected:
    void Start() override { Refresh(); }
    void Update() override;
    void OnDisable() override;

  private:
    bool Accepts(char32_t c, const std::u32string& current, std::size_t at) const;
    void Insert(const std::string& typed);
    void EndEdit(bool submit);
    void Refresh();

    std::string text_;
    std::size_t caret_ = 0;  // in characters
    bool focused_ = false;
    double blinkFrom_ = 0;
    Ref<Node> caretNode_;
};

}  // namespace eng::ui
