#include "art/maps/Label.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "art/maps/Batch.h"
#include "art/maps/NeonText.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace art::maps {
namespace {

constexpr const char* kLetterFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr int kPictureWidth = 512, kPictureHeight = 240;
// The board in metres, and its tilt back towards a camera above and behind the models.
constexpr float kBoardWidth = 0.52f, kBoardHeight = kBoardWidth * kPictureHeight / kPictureWidth;
constexpr float kBoardCentre = 0.16f, kTilt = 14.0f;
constexpr float kFeet = -0.175f;

std::string Hex(glm::vec4 c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}", b(c.r), b(c.g), b(c.b));
}

std::string Svg(const LabelLook& look) {
    // Capitals 1 high fill two thirds of the board, narrowed to fit a long word.
    const std::string d = TextPathData(
        kLetterFont, look.text,
        {.centreX = kPictureWidth * 0.5f, .centreY = kPictureHeight * 0.5f, .capHeight = 108, .width = 356});
    const std::string top = Hex(look.top), bottom = Hex(look.bottom);
    return fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)svg"
        R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)svg"
        R"svg(<stop offset="0" stop-color="{2}"/><stop offset="1" stop-color="{3}"/></linearGradient></defs>)svg"
        R"svg(<rect x="4" y="4" width="{4}" height="{5}" rx="64" fill="#ffd36e"/>)svg"
        R"svg(<rect x="14" y="14" width="{6}" height="{7}" rx="54" fill="#fff6fb"/>)svg"
        R"svg(<rect x="24" y="24" width="{8}" height="{9}" rx="44" fill="url(#g)"/>)svg"
        R"svg(<rect x="44" y="32" width="{10}" height="60" rx="30" fill="#ffffff" fill-opacity="0.28"/>)svg"
        R"svg(<path d="{11}" fill="#3a0f4e" stroke="#3a0f4e" stroke-width="20" stroke-linejoin="round"/>)svg"
        R"svg(<path d="{11}" fill="#ffffff"/></svg>)svg",
        kPictureWidth, kPictureHeight, top, bottom, kPictureWidth - 8, kPictureHeight - 8, kPictureWidth - 28,
        kPictureHeight - 28, kPictureWidth - 48, kPictureHeight - 48, kPictureWidth - 88, d);
}

}  // namespace

LabelPixels LabelImage(const LabelLook& look) {
    auto img = eng::Image::FromSvg(Svg(look), kPictureWidth, kPictureHeight);
    if (!img) {
        spdlog::error("Label: the sign \"{}\" does not draw", look.text);
        return {};
    }
    LabelPixels out{std::move(*img), {}};
    out.levels = out.picture.MipLevels();
    return out;
}

std::shared_ptr<eng::Texture> LabelPicture(const LabelPixels& pixels) {
    return eng::Texture::FromLevels(pixels.picture, pixels.levels);
}

void BuildLabel(eng::Node& root, std::shared_ptr<eng::Texture> picture, const LabelLook& look) {
    // Built facing -z and turned about: the board faces the battle camera, which walks ahead of the models
    // looking back at them.
    eng::Node& sign = root.AddChild("sign");
    sign.SetLocalEulerAngles({0, 180, 0});
    // The easel: two legs in front, one behind, in the board's frame gold, and the board's back.
    Batch easel;
    const glm::vec4 gold{1, 0.83f, 0.43f, 1}, back = look.bottom;
    const glm::vec3 board(0, kBoardCentre, 0);
    const glm::mat4 tilt = Place(board, {kTilt, 0, 0});
    // Legs behind the board, where they never cross its lettering.
    for (float x : {-0.17f, 0.17f})
        easel.Add(Box(),
                  Beam({x, kFeet, 0.05f}, glm::vec3(tilt * glm::vec4(x, 0.0f, 0.03f, 1)), 0.022f, 0.022f),
                  gold);
    easel.Add(Box(), Beam({0, kFeet, 0.2f}, glm::vec3(tilt * glm::vec4(0, 0.06f, 0.03f, 1)), 0.02f, 0.02f),
              gold);
    // The board's back, inside the picture's rounded corners.
    easel.Add(Box(), tilt * Place({0, 0, 0.012f}, {}, {kBoardWidth * 0.84f, kBoardHeight * 0.66f, 0.02f}),
              back);
    eng::Node& stand = sign.AddChild("easel");
    auto& sr = stand.Add<eng::MeshRenderer>();
    sr.mesh = easel.Build("label easel");
    auto lit = eng::Material::Make({1, 1, 1, 1});
    lit->specularStrength = 0.7f;
    sr.SetMaterial(lit);

    // The board's face: the picture on a quad facing -z.
    eng::Node& face = sign.AddChild("board");
    face.SetLocalPosition(board);
    face.SetLocalEulerAngles({kTilt, 0, 0});
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "label " + look.text;
    const float w = kBoardWidth * 0.5f, h = kBoardHeight * 0.5f;
    mesh->positions = {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}};
    mesh->normals.assign(4, glm::vec3(0, 0, -1));
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->submeshes = {{0, 1, 2, 0, 2, 3}};
    mesh->RecalculateBounds();
    auto& fr = face.Add<eng::MeshRenderer>();
    fr.mesh = mesh;
    auto m = eng::Material::Make({1, 1, 1, 1}, eng::Material::Shading::Unlit);
    m->name = mesh->name;
    m->texture = std::move(picture);
    m->blend = eng::Material::Blend::Alpha;
    m->doubleSided = true;
    fr.SetMaterial(m);
}

}  // namespace art::maps
