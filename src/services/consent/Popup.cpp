/*
 * Ties each button to its virtual click handler and runs whichever actions SetData stored last, so
 * one popup can be reused with new text and actions.
 */
#include "services/consent/Popup.h"

#include "engine/core/Node.h"

namespace Tovan::ConsentFlow {

void Popup::Awake() {
    const eng::Ref<Popup> self(this);
    auto wire = [&](eng::ui::Button* button, eng::SubscriptionId& id, void (Popup::*click)()) {
        if (!button) return;
        // Dropping the earlier subscription first keeps a repeated Awake from making one tap run
        // the handler twice.
        button->onClick.Unsubscribe(id);
        id = button->onClick.Subscribe(eng::Ref<eng::Object>(this), [self, click] {
            if (Popup* p = self.Get()) (p->*click)();
        });
    };
    wire(btnPrimary.Get(), primaryListener_, &Popup::OnPrimaryClick);
    wire(btnSecondary.Get(), secondaryListener_, &Popup::OnSecondaryClick);
}

void Popup::SetData(const std::string& msg, std::function<void()> primary, std::function<void()> secondary) {
    if (!msg.empty())
        if (eng::ui::Text* label = text.Get()) label->text = msg;
    PrimaryAction = std::move(primary);
    SecondaryAction = std::move(secondary);
}

void Popup::OnPrimaryClick() {
    node().SetActive(false);
    // The action runs from a copy, so it may call SetData and replace PrimaryAction while it is
    // still running.
    if (std::function<void()> action = PrimaryAction) action();
}

void Popup::OnSecondaryClick() {
    if (std::function<void()> action = SecondaryAction) action();
    node().SetActive(false);
}

}  // namespace Tovan::ConsentFlow
