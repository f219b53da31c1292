/*
 * Switches a slot's highlight parts on or off, skipping empty references. Selecting also hides the
 * ad marker; unselecting leaves the marker as it is.
 */
#include "battle/widgets/ChoseItem.h"

#include "engine/core/Node.h"

void ChoseItem::YouAreSelected() {
    for (const eng::Ref<eng::Node>& part : itemSelected)
        if (part) part->SetActive(true);
    ControlAdsItem(false);
}

void ChoseItem::YouAreUnSelected() {
    for (const eng::Ref<eng::Node>& part : itemSelected)
        if (part) part->SetActive(false);
}

void ChoseItem::ControlAdsItem(bool state) {
    if (adsIcon) adsIcon->SetActive(state);
    if (adsClaimArea) adsClaimArea->SetActive(state);
}
