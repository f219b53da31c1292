#pragma once
// Engine-private: the GLSL ES 3.00 sources of the 3D renderer.

#include <string>

namespace eng::shaders {

/// The vertex and fragment sources of the surface shader with its #defines in front.
std::string SurfaceVertex(const std::string& defines);
std::string SurfaceFragment(const std::string& defines);

}  // namespace eng::shaders
