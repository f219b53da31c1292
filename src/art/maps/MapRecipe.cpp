/*
 * Turns a map's JSON file into a MapRecipe. The recipe starts out with the defaults of its struct,
 * and the keys found in the file then replace them group by group, so a file need only name the
 * colours it changes. Colour lists are the exception: they have no defaults and are taken whole
 * from the file.
 */
#include "art/maps/MapRecipe.h"

#include <fmt/format.h>

#include "art/figure/FigureRecipe.h"
#include "engine/assets/AssetFolder.h"

namespace art::maps {

std::optional<MapRecipe> LoadMapRecipe(int id) {
    const auto file = eng::AssetFolder() / "maps" / fmt::format("map_{}.json", id);
    auto j = figure::ReadRecipe(file, "Maps");
    // The lookups below need an object at the root, so an array or a bare value is turned away
    // here.
    if (!j || !j->is_object()) return std::nullopt;
    using figure::ArrayField;
    using figure::ObjectField;
    using figure::ParseColor;
    MapRecipe m;
    // These fallbacks repeat the struct's own initialisers, so change both together.
    m.name = j->value("name", "");
    m.sign = j->value("sign", "Showtime");
    m.seed = j->value("seed", 1u);
    m.props = j->value("props", "candy");
    const auto& sky = ArrayField(*j, "sky");
    // The sky is all or nothing: with fewer than three colours all the defaults stay, and entries
    // past the third are ignored.
    if (sky.size() >= 3) {
        m.skyZenith = ParseColor(sky[0], m.skyZenith);
        m.skyMiddle = ParseColor(sky[1], m.skyMiddle);
        m.skyHorizon = ParseColor(sky[2], m.skyHorizon);
    }
    // The current value doubles as the parser's fallback, so a field must hold its default before
    // this is called.
    auto color = [&](const nlohmann::json& o, const char* key, glm::vec4& into) {
        if (auto it = o.find(key); it != o.end()) into = ParseColor(*it, into);
    };
    color(*j, "hills", m.hills);
    color(*j, "moon", m.moon);
    color(*j, "ground", m.ground);
    const auto& runway = ObjectField(*j, "runway");
    color(runway, "top", m.runwayTop);
    color(runway, "tile", m.runwayTile);
    color(runway, "side", m.runwaySide);
    color(runway, "trim", m.runwayTrim);
    const auto& backdrop = ObjectField(*j, "backdrop");
    color(backdrop, "top", m.backdropTop);
    color(backdrop, "bottom", m.backdropBottom);
    color(backdrop, "curtain", m.curtain);
    auto colors = [](const nlohmann::json& list) {
        std::vector<glm::vec4> out;
        for (const auto& c : list) out.push_back(ParseColor(c));
        return out;
    };
    m.neon = colors(ArrayField(*j, "neon"));
    m.beams = colors(ArrayField(*j, "beams"));
    m.propColors = colors(ArrayField(*j, "propColors"));
    const auto& crowd = ObjectField(*j, "crowd");
    m.clothes = colors(ArrayField(crowd, "clothes"));
    m.accents = colors(ArrayField(crowd, "accents"));
    color(crowd, "seat", m.seat);
    const auto& light = ObjectField(*j, "light");
    // The colour helper works on four components, so the defaults are widened with alpha 1 and the
    // alpha is dropped again afterwards.
    glm::vec4 lc(m.lightColor, 1), amb(m.ambient, 1);
    color(light, "color", lc);
    color(light, "ambient", amb);
    m.lightColor = glm::vec3(lc);
    m.ambient = glm::vec3(amb);
    m.lightIntensity = light.value("intensity", m.lightIntensity);
    return m;
}

}  // namespace art::maps
