#pragma once
// Button: raises onClick when tapped (pressed and released over it, unless a scroll list took the press
// as a drag) while interactable.
//     Rt(node).sizeDelta = {560, 170};
//     node.Add<Button>().OnClick(menu, &Menu::Play);

#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class Button : public Selectable {
  public:
    Event<> onClick;

    /// Calls `owner.fn()` on every click while `owner` lives.
    template <class T>
    Button& OnClick(T& owner, void (T::*fn)()) {
        Ref<T> ref(&owner);
        onClick.Subscribe(Ref<Object>(&owner), [ref, fn] {
            if (T* t = ref.Get()) (t->*fn)();
        });
        return *this;
    }
    Button& OnClick(Ref<Object> owner, std::function<void()> fn) {
        onClick.Subscribe(owner, std::move(fn));
        return *this;
    }
    /// What a tap does: raises onClick when interactable.
    void Press();

    void OnPointerClick(PointerData&) override { Press(); }
};

}  // namespace eng::ui
