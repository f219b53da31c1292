#include "battle/widgets/MapBanner.h"

// Not built yet: every operation does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
void MapBanner::SetInfor(const std::string& spr, int id, const std::string& name) {}
void MapBanner::BannerActive(int scale) {}
void MapBanner::GetNow() {}
