#pragma once
// Letter outlines of a font as paths, for signs drawn in neon tube.

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace art::maps {

/// The outlines of `text` set in the font at `file`, one closed path a contour, in the xy plane with the
/// baseline at y = 0, scaled so the capitals are about 1 high and centred on x = 0. Curves are flattened
/// to about `step` of that height. Empty when the font cannot be read (logged).
std::vector<std::vector<glm::vec2>> TextOutlines(const std::filesystem::path& file, const std::string& text,
                                                 float step = 0.06f);

/// Where lettering goes in an SVG picture: capitals at most `capHeight` high and the whole no wider than
/// `width`, centred on `centreX`, the baseline `baselineDrop` capital heights below `centreY`.
struct TextBox {
    float centreX = 0, centreY = 0, capHeight = 1, width = 1, baselineDrop = 0.5f;
};

/// The outlines of `text` as the data of one SVG path fitted into `box`; empty when the font cannot be
/// read (logged).
std::string TextPathData(const std::filesystem::path& file, const std::string& text, const TextBox& box,
                         float step = 0.03f);

}  // namespace art::maps
