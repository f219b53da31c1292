#include "battle/widgets/ChoseItem.h"

// Not built yet: every operation does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
void ChoseItem::YouAreSelected() {}
void ChoseItem::YouAreUnSelected() {}
void ChoseItem::ControlAdsItem(bool state) {}
