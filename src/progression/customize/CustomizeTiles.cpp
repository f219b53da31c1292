#include "progression/customize/CustomizeTiles.h"

#include "progression/customize/CustomizeManager.h"

namespace customize {

void RenderPrice(const CustomizeManager* manager, int price, const eng::Ref<eng::ui::Text>& label,
                 const eng::Ref<eng::Node>& lock) {
    if (eng::ui::Text* text = label.Get()) text->text = std::to_string(price);
    const float balance = manager ? manager->Balance() : 0.0f;
    Show(lock, balance < static_cast<float>(price));
}

void PriceRefresher::Start(CustomizeManager& manager, eng::Component& tile, std::function<void()> refresh) {
    Stop();
    manager_ = &manager;
    subscription_ = manager.changeRubyAction.Subscribe(eng::Ref<eng::Object>(&tile), std::move(refresh));
}

void PriceRefresher::Stop() {
    if (CustomizeManager* manager = manager_.Get(); manager && subscription_)
        manager->changeRubyAction.Unsubscribe(subscription_);
    subscription_ = 0;
    manager_ = nullptr;
}

}  // namespace customize
