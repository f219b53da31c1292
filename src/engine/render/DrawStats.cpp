/*
 * Holds the one set of draw counters that every caller shares.
 */
#include "engine/render/DrawStats.h"

namespace eng {

DrawStats& FrameDrawStats() {
    static DrawStats stats;
    return stats;
}

}  // namespace eng
