/*
 * Runs a one-line text field: it filters what is typed, keeps the caret, and shows both through a
 * Text and a caret node. The text is stored as UTF-8, while the caret counts characters, so each
 * edit decodes the string, changes it and encodes it again. Input is read only between
 * ActivateInputField and EndEdit. Refresh copies the state to the nodes and has to follow a change
 * for it to be seen.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

bool InputField::Accepts(char32_t c, const std::u32string& current, std::size_t at) const {
    if (c < 0x20 || c == 0x7f) return false;
    switch (contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            // A minus is taken only at the very start and only once.
            return (c >= U'0' && c <= U'9') ||
                   (c == U'-' && at == 0 && current.find(U'-') == std::u32string::npos);
        case ContentType::DecimalNumber:
            return (c >= U'0' && c <= U'9') ||
                   (c == U'-' && at == 0 && current.find(U'-') == std::u32string::npos) ||
                   (c == U'.' && current.find(U'.') == std::u32string::npos);
    }
    return false;
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    std::u32string kept;
    for (char32_t c : DecodeUtf8(t)) {
        if (characterLimit > 0 && kept.size() >= static_cast<std::size_t>(characterLimit)) break;
        // Each character is judged against what has been kept so far, not the whole input: as a
        // decimal number, "1.2.3" becomes "1.23". Refused characters do not count towards the
        // limit.
        if (Accepts(c, kept, kept.size())) kept += c;
    }
    text_.clear();
    for (char32_t c : kept) AppendUtf8(text_, c);
    // A shorter text may leave the caret past its end, where the next insertion would be out of
    // range.
    caret_ = std::min(caret_, kept.size());
    Refresh();
}

void InputField::SetText(const std::string& t) {
    const std::string before = text_;
    SetTextWithoutNotify(t);
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Insert(const std::string& typed) {
    std::u32string u = DecodeUtf8(text_);
    for (char32_t c : DecodeUtf8(typed)) {
        if (characterLimit > 0 && u.size() >= static_cast<std::size_t>(characterLimit)) break;
        // A refused character is skipped and the rest still goes in, whereas reaching the limit
        // ends the loop.
        if (!Accepts(c, u, caret_)) continue;
        u.insert(u.begin() + static_cast<std::ptrdiff_t>(caret_), c);
        ++caret_;
    }
    text_.clear();
    for (char32_t c : u) AppendUtf8(text_, c);
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    const Input& in = world().input();
    const std::string before = text_;
    const std::size_t caretBefore = caret_;
    if (!in.text().empty()) Insert(in.text());
    // Counted after the insertion, so Right can step past characters typed in this same frame.
    const std::size_t length = DecodeUtf8(text_).size();
    if (in.KeyPressed(Key::Left) && caret_ > 0) --caret_;
    if (in.KeyPressed(Key::Right) && caret_ < length) ++caret_;
    if (in.KeyPressed(Key::Backspace) && caret_ > 0) {
        std::u32string u = DecodeUtf8(text_);
        u.erase(caret_ - 1, 1);
        --caret_;
        text_.clear();
        for (char32_t c : u) AppendUtf8(text_, c);
    }
    // Restarting the blink keeps the caret visible while the user types or moves it.
    if (text_ != before || caret_ != caretBefore) blinkFrom_ = world().clock().unscaledTime();
    // Compared once for the whole frame, so several characters raise one event, and typing one
    // that Backspace removes at once raises none.
    if (text_ != before) onValueChanged.Invoke(text_);
    if (in.KeyPressed(Key::Enter)) {
        EndEdit(true);
        return;
    }
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caret_ = DecodeUtf8(text_).size();
    blinkFrom_ = world().clock().unscaledTime();
    world().Service<UiSystem>().SetFocus(this);
    world().input().SetTextInputWanted(true);
    Refresh();
}

void InputField::EndEdit(bool submit) {
    if (!focused_) return;
    // Cleared before the focus is released, so that a nested call through OnFocusLost returns at
    // the check above and the events are raised once.
    focused_ = false;
    world().input().SetTextInputWanted(false);
    UiSystem& ui = world().Service<UiSystem>();
    // The focus may already belong to another control, which must keep it.
    if (ui.focus() == this) ui.SetFocus(nullptr);
    Refresh();
    if (submit) onSubmit.Invoke(text_);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerData&) {
    if (isActiveAndEnabled()) ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit(false);
}

void InputField::Refresh() {
    Text* t = textComponent.Get();
    if (t) {
        t->richText = false;
        t->text = text_;
    }
    if (Node* p = placeholder.Get()) p->SetActive(text_.empty());
    Node* caret = caretNode_.Get();
    if (!focused_ || !t) {
        if (caret) caret->SetActive(false);
        return;
    }
    // The caret node is made the first time it is needed, under the text's node, and reused from
    // then on.
    if (!caret) {
        caret = &t->node().AddChild("Caret");
        caretNode_ = caret;
        RectTransform& rt = Rt(*caret);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.pivot = {0.5f, 0};
        Image& img = caret->Add<Image>();
        img.raycastTarget = false;
    }
    const double period = 1.0 / std::max(0.01f, caretBlinkRate);
    // Visible for the first half of each period: at 0.85 blinks a second the period is about 1.18
    // s, with the caret on for 0.59 s. The floor of 0.01 above prevents a division by zero.
    const bool on = std::fmod(world().clock().unscaledTime() - blinkFrom_, period) < period * 0.5;
    caret->SetActive(on);
    const Text::Caret at = t->CaretAt(caret_);
    RectTransform& rt = Rt(*caret);
    const Rect r = RectOf(t->node());
    rt.sizeDelta = {caretWidth, at.height > 0 ? at.height : t->fontSize};
    // The caret is anchored to the bottom left corner, so its position is taken relative to that
    // corner of the text's rectangle.
    rt.SetAnchoredPosition(at.bottom - r.min);
    caret->Get<Image>()->color = caretColor;
}

}  // namespace eng::ui
