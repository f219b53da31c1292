#include "battle/widgets/MultiRewardRuby.h"

// Not built yet: every operation does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
void MultiRewardRuby::OnClickClaimAds() {}
