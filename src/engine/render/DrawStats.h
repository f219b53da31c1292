#pragma once
// What the last drawn frame cost the graphics card: both the 3D renderer and the UI add to it.

#include <cstdint>
#include <vector>

namespace eng {

class Node;

/// One draw call, for finding what a frame spends its budget on.
struct DrawRecord {
    const Node* node = nullptr;  ///< the drawing node; null for the interface
    std::int64_t triangles = 0;
    bool mirrored = false;
};

struct DrawStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    /// When set, every draw call is also written here (the frame loop keeps it across Reset).
    std::vector<DrawRecord>* log = nullptr;

    void Reset() {
        drawCalls = 0;
        triangles = 0;
    }
    void Add(std::int64_t tris, const Node* node = nullptr, bool mirrored = false) {
        ++drawCalls;
        triangles += tris;
        if (log) log->push_back({node, tris, mirrored});
    }
};

/// The stats of the frame being drawn; the frame loop resets it before drawing.
DrawStats& FrameDrawStats();

}  // namespace eng
