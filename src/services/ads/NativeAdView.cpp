/*
 * Checks at start whether a native ad view can be used, by looking for a box collider on the node
 * of each part. A required part without one stops the check with an error before valid_ is set.
 * Other parts that lack one are switched off with a warning, and the view still counts as valid.
 */
#include "services/ads/NativeAdView.h"

#include <spdlog/spdlog.h>

#include "engine/physics/Collider.h"
#include "foundation/util/TypeName.h"

namespace Tovan::AdsManager {
namespace {

bool HasHitArea(const eng::Component* part) { return part && part->node().Get<eng::BoxCollider>(); }

}  // namespace

void NativeAdView::Start() {
    const std::string view = TypeNames::WithoutNamespaces(TypeNames::Demangled(typeid(*this)));
    auto line = [&](const char* label) {
        return fmt::format("{}: Missing {} in {}", view, TypeName<eng::BoxCollider>(), label);
    };
    // A required part that is not set at all is as unusable as one without its hit area.
    const std::pair<const eng::Component*, const char*> required[] = {{icon.Get(), "Icon"},
                                                                      {headline.Get(), "title"},
                                                                      {adChoises.Get(), "adChoises"},
                                                                      {callToAction.Get(), "callToAction"}};
    // The first failure ends the method: if the headline and the call to action both lack a
    // collider, only "title" is logged, and the images and optional texts are left as they were.
    for (const auto& [part, label] : required) {
        if (!HasHitArea(part)) {
            spdlog::error("{}", line(label));
            return;
        }
    }
    for (const eng::Ref<eng::Node>& entry : imageViews) {
        eng::Node* n = entry.Get();
        if (!n || n->Get<eng::BoxCollider>()) continue;
        spdlog::warn("{}", line("imageView"));
        n->SetActive(false);
    }
    const std::pair<eng::ui::Text*, const char*> optional[] = {{advertiser.Get(), "advertiser"},
                                                               {bodyText.Get(), "bodyText"},
                                                               {store.Get(), "store"},
                                                               {price.Get(), "price"}};
    for (const auto& [part, label] : optional) {
        // An optional text that is not set is passed over silently; one that is set but lacks a
        // collider is disabled.
        if (!part || HasHitArea(part)) continue;
        spdlog::warn("{}", line(label));
        part->SetEnabled(false);
    }
    valid_ = true;
}

}  // namespace Tovan::AdsManager
