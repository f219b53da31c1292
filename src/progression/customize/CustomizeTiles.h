#pragma once
// What the customize scene's tiles share: showing and hiding their parts, and the price of a priced
// tile, whose lock over the ruby button shows while the balance is below the price.

#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class CustomizeManager;

namespace customize {

inline void Show(const eng::Ref<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}

/// Writes `price` to `label` and shows `lock` exactly while the balance is below it.
void RenderPrice(const CustomizeManager* manager, int price, const eng::Ref<eng::ui::Text>& label,
                 const eng::Ref<eng::Node>& lock);

/// Keeps a locked priced tile's price display fresh after every ruby spend of the scene, until
/// `Stop` (the tile is bought) or the tile is gone.
class PriceRefresher {
  public:
    void Start(CustomizeManager& manager, eng::Component& tile, std::function<void()> refresh);
    void Stop();

  private:
    eng::Ref<CustomizeManager> manager_;
    std::uint64_t subscription_ = 0;
};

}  // namespace customize
