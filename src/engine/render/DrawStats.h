#pragma once
// What the last drawn frame cost the graphics card: both the 3D renderer and the UI add to it.

#include <cstdint>

namespace eng {

struct DrawStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    void Reset() { *this = {}; }
    void Add(std::int64_t tris) {
        ++drawCalls;
        triangles += tris;
    }
};

/// The stats of the frame being drawn; the frame loop resets it before drawing.
DrawStats& FrameDrawStats();

}  // namespace eng
