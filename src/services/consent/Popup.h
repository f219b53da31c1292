#pragma once
// Popup: a generic two-button popup of the consent step. Either button may be missing.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Tovan::ConsentFlow {

class Popup : public eng::Component {
  public:
    eng::Ref<eng::ui::Text> text;
    eng::Ref<eng::ui::Button> btnPrimary, btnSecondary;
    std::function<void()> PrimaryAction, SecondaryAction;

    /// Shows `msg` when given and stores both actions, replacing earlier ones even with none.
    void SetData(const std::string& msg, std::function<void()> primary, std::function<void()> secondary);
    /// Hides the popup, then runs the primary action.
    virtual void OnPrimaryClick();
    /// Runs the secondary action, then hides the popup.
    virtual void OnSecondaryClick();

  protected:
    /// Each present button gets its click operation exactly once.
    void Awake() override;

  private:
    eng::SubscriptionId primaryListener_ = 0, secondaryListener_ = 0;
};

}  // namespace Tovan::ConsentFlow
