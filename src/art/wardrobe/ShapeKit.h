#pragma once
// What the wardrobe's shape builders share: reading recipe values, rings of the body at a height, limbs
// cut to a length, and weights taken from a nearby surface.

#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art/figure/FigureRecipe.h"
#include "art/figure/Pieces.h"
#include "art/figure/Surface.h"

namespace eng {
class Mesh;
}

namespace art::wardrobe::kit {

using Json = nlohmann::json;

float Num(const Json& j, const char* key, float fallback);
glm::vec3 Vec(const Json& j, const char* key, glm::vec3 fallback = glm::vec3(0));
std::string Text(const Json& j, const char* key, const std::string& fallback = "");
/// An object field, or an empty object.
const Json& Obj(const Json& j, const char* key);

/// The torso's ring at height y; below the hips, the hips' ring (clothes fall free of the legs there).
figure::Section TorsoOrHips(const figure::Body& body, float y);

/// A point `ease` outside a ring, at azimuth `phi` (0 at her front, +90 degrees at her right side).
glm::vec3 OnRing(const figure::Section& s, float phiDegrees, float ease);

/// The keys of a limb (its part's tube, from its root down) as far as height `to`, the last one cut
/// there. Each key grows by `ease`; the tube keeps the limb's segments and steps.
figure::TubeShape LimbTo(const figure::PartRecipe& limb, float to, float ease);

/// Gives every vertex of `to` the weights of the nearest vertex of `from` (nothing when `from` is
/// empty).
void InheritWeights(figure::Surface& to, const figure::Surface& from);

/// The body's own surface, coarse, for weighting pieces that sit on the skin.
const figure::Surface& BodyReference(const figure::Body& body);

/// Makes a piece move with the legs: every vertex blends, by `share(vertex)` (0 keeps its own weights,
/// 1 takes the legs'), towards the weights of the nearest point of each leg, the nearer leg counting
/// more, so that the middle between them stretches evenly.
void ClingToLegs(figure::Surface& s, const figure::Body& body,
                 const std::function<float(const glm::vec3&)>& share);

/// Sets a surface's texture coordinates for patterns: u once round (by angle about the vertical
/// through `centre`), v by height in metres.
void CylinderUv(figure::Surface& s, glm::vec3 centre = glm::vec3(0));

/// Texture coordinates from the tubes that made the surface: u once round each tube, v by height in
/// metres.
void TubeUv(figure::Surface& s);

/// Splits the triangles that cross a u seam (where u wraps from 1 back to 0), so that a repeating
/// pattern runs on round it.
void FixUvSeams(eng::Mesh& mesh);

/// Closed 2D outlines in the xy plane, about the origin, roughly `size` across.
std::vector<glm::vec2> Outline(const std::string& kind, float size, int n = 48);

}  // namespace art::wardrobe::kit
