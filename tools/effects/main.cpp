// Renders the characters' effects on the game's model into one PNG: a developer's sheet for judging them.
//
//     effects_sheet --kind body  --out body.png      each body effect a column, a row a moment
//     effects_sheet --kind blink --out blink.png     the face effects, close up
//     effects_sheet --kind foot  --out foot.png      a catwalk with each footstep effect
//     effects_sheet --kind finish --out finish.png   each finisher a row: its effect and ripple in moments
//     effects_sheet --kind icons --out icons.png     the effect icons the shop shows
//     effects_sheet --kind sprites --out sprites.png the sprite pictures

#include <fmt/core.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "../common/GuardedMain.h"
#include "../common/SheetStage.h"
#include "art/effects/Effects.h"
#include "battle/character/Bot2.h"
#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "foundation/defs/GameDefinitions.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/character/EffectAssets.h"
#include "scenes/character/WardrobeAssets.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60;

// Steps whole frames, rounding a part frame up: 0.1 s is 6 steps. The small tolerance keeps
// rounding errors in the sum from adding one more. Zero or a negative time steps nothing.
void Run(World& world, float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
}

// Steps the whole world for 0.1 s before returning, so whatever else stands in it moves on as
// well. A model id outside the list makes at() throw, which ends the tool with exit code 1.
Player& Model(World& world, Node& parent, const GameDefinitions& defs, int model) {
    Player& p = scenes::BuildPlayer(parent);
    p.CharacterLoadAnim("Idle 1", "Win Dance 0", "CatWalk 0");
    p.CallEquipModel(defs.allModelData->modelData.at(static_cast<std::size_t>(model)), true);
    Run(world, 0.1f);
    return p;
}

struct Shot {
    glm::vec3 eye, target;
    float fov;
};

// Sets position, aim and field of view for every picture, so one camera can serve them all with
// nothing left over from the last shot. It does not step the world; callers run it to the moment
// first.
Image Take(World& world, Camera& cam, const Shot& s, int w, int h) {
    cam.node().SetPosition(s.eye);
    cam.node().LookAt(s.target);
    cam.fieldOfView = s.fov;
    return world.Service<Renderer>().RenderToImage(cam, w, h);
}

/// One column per worn effect of a kind, one row per moment; each column a fresh model.
Image WornSheet(World& world, Camera& cam, const GameDefinitions& defs, int model, const std::string& kind,
                const std::vector<float>& moments, int size) {
    const bool face = kind == "BlinkEffect", feet = kind == "FootEffect";
    // With size 720 a face picture is 540x540, and a body or foot picture 405x720.
    const int w = face ? size * 3 / 4 : size * 9 / 16, h = face ? w : size;
    Image out = Image::Blank(w * 6, h * static_cast<int>(moments.size()), 0xff000000);
    const EffectType type = face ? EffectType::Blink : feet ? EffectType::Foot : EffectType::Body;
    for (int id = 0; id < 6; ++id) {
        // The column's model hangs under this node, so destroying the node clears the place for
        // the next one, which stands at the same spot.
        Node& spot = world.CreateNode("spot");
        Player& p = Model(world, spot, defs, model);
        p.SpawnEffect(type, fmt::format("{}/ef_{}.prefab", kind, id));
        if (feet) p.AnimMoveForward();  // the floor's "Map" collider meets her foot triggers
        float now = 0;
        for (std::size_t m = 0; m < moments.size(); ++m) {
            // Moments count from the effect's spawn, so just the difference is run: 0.8 and 2.6
            // give 0.8 s, then 1.8 s more. The list must ascend, since a step back in time runs no
            // frames.
            Run(world, moments[m] - now);
            now = moments[m];
            // Read again for each picture, because the model in the foot sheet walks and the
            // camera has to keep up with her.
            const glm::vec3 at = p.node().position();
            Shot s = face   ? Shot{at + glm::vec3(0, 1.38f, 0.75f), at + glm::vec3(0, 1.36f, 0), 22}
                     : feet ? Shot{at + glm::vec3(1.5f, 0.8f, 2.3f), at + glm::vec3(0, 0.45f, -0.25f), 32}
                            : Shot{at + glm::vec3(0, 0.9f, 3.4f), at + glm::vec3(0, 0.82f, 0), 32};
            sheet::Paste(out, Take(world, cam, s, w, h), id * w, static_cast<int>(m) * h);
        }
        // Done before the next column is built; otherwise this model would still stand in its
        // pictures.
        world.DestroyImmediate(spot);
    }
    return out;
}

/// A row per finisher: the winner plays it on the loser beside her, seen at moments from its start.
/// `only` >= 0: that finisher alone, its moments in two rows.
Image FinishSheet(World& world, Camera& cam, const GameDefinitions& defs, int model, int size, int only) {
    const int w = size * 3 / 4, h = size * 9 / 16;
    constexpr int kMoments = 6;
    // One finisher alone gets two rows of three moments; otherwise its six moments share a row.
    const int perRow = only >= 0 ? kMoments / 2 : kMoments;
    const int rows = only >= 0 ? 2 : static_cast<int>(defs.animUsing->anims.size());
    Image out = Image::Blank(w * perRow, h * rows, 0xff000000);
    int row = 0;
    for (const auto& [name, record] : defs.animUsing->anims) {
        // Matches records by name, so 3 picks "Win 3". If no record has that name, the sheet stays
        // blank.
        if (only >= 0 && name != fmt::format("Win {}", only)) continue;
        Node& spot = world.CreateNode("spot");
        Player& winner = Model(world, spot, defs, model);
        Bot2& loser = scenes::BuildBot(spot);
        loser.CharacterLoadAnim("Idle 1", "Win Dance 0", "CatWalk 0");
        loser.CallEquipModel(defs.allModelData->modelData.at(1), true);
        // The winner stays at the origin, so the pair's middle is x = -0.45, where the camera
        // below stands and aims.
        loser.node().SetPosition({-0.9f, 0, 0});
        auto& manager = spot.AddChild("CharacterManager").Add<CharacterManager>();
        // Both fighters are handed to the manager before the finisher starts; the calls' results
        // are not used.
        manager.GetPlayer(winner, nullptr, nullptr);
        manager.GetBot(loser);
        Run(world, 0.2f);
        // Opposite quarter turns make the two face each other across the gap, in profile to the
        // camera.
        loser.characterRender->SetLocalEulerAngles({0, 90, 0});
        winner.characterRender->SetLocalEulerAngles({0, -90, 0});
        winner.FinishHim(record, name);
        // From the effect's spawn to past the hit.
        const float hit = 0.5f + record.hitTime, from = record.spawnEffectTime + 0.05f;
        // Seconds from the FinishHim call. With spawnEffectTime 0.3 and hitTime 1.0, hit is 1.5
        // and from is 0.35, so the moments are 0.35, 0.925, 1.55, 1.7, 1.9 and 2.2.
        const float moments[kMoments] = {from,       (from + hit) / 2, hit + 0.05f,
                                         hit + 0.2f, hit + 0.4f,       hit + 0.7f};
        float now = 0;
        for (int m = 0; m < kMoments; ++m) {
            Run(world, moments[m] - now);
            now = moments[m];
            const Shot s{{-0.45f, 1.0f, 2.9f}, {-0.45f, 0.8f, 0}, 38};
            // With three to a row, moment 4 lands in column 1 of the second row.
            sheet::Paste(out, Take(world, cam, s, w, h), (m % perRow) * w, (row + m / perRow) * h);
        }
        fmt::print("{}: {} at {:.2f}s, hit {:.2f}s, effect gone {:.2f}s (from the finisher's start)\n", name,
                   record.usingEffect, record.spawnEffectTime, hit,
                   record.spawnEffectTime + record.aliveEffectTime);
        world.DestroyImmediate(spot);
        // Counts drawn finishers, not records passed over, so a single chosen one starts at the
        // top of the sheet.
        ++row;
    }
    return out;
}

}  // namespace

static int ToolMain(int argc, char** argv) {
    CLI::App app{"Renders the characters' effects on the model into one PNG."};
    std::string out = "effects.png", kind = "body", times;
    int model = 0, size = 720, only = -1;
    app.add_option("--out", out, "PNG to write");
    app.add_option("--kind", kind, "body, blink, foot, finish, icons or sprites");
    app.add_option("--model", model, "model id (AllModelData)");
    app.add_option("--times", times,
                   "moments to draw, in seconds after the effect is put on (comma separated)");
    app.add_option("--size", size, "height of a picture in pixels");
    app.add_option("--finisher", only, "with --kind finish: only this finisher number");
    // This macro returns from ToolMain itself on --help or a bad option, before any GL context is
    // made.
    CLI11_PARSE(app, argc, argv);

    const GameDefinitions defs = LoadGameDefinitions();
    sheet::Bench bench = sheet::OpenBench(256, 256);
    // OpenBench has already printed the reason.
    if (!bench.world) return 1;
    World& world = *bench.world;
    // Both providers run before the first model is built or icon loaded.
    scenes::ProvideWardrobe(world);
    scenes::ProvideEffects(world);
    auto& store = world.Service<AssetStore>();

    Image picture;
    if (kind == "sprites") {
        // On a dark ground, so that the white glows show.
        const Image& sprites = world.Service<art::Effects>().SpriteSheet();
        picture = Image::Blank(sprites.width, sprites.height, 0x3a1850ff);
        for (int y = 0; y < sprites.height; ++y)
            for (int x = 0; x < sprites.width; ++x) {
                const std::uint8_t* s = sprites.at(x, y);
                std::uint8_t* d = picture.at(x, y);
                const float a = s[3] / 255.0f;
                // Blends by the sprite's alpha: 255 replaces the ground, 0 leaves it. The fourth
                // channel keeps the value the blank picture gave it.
                for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(s[c] * a + d[c] * (1 - a));
            }
    } else if (kind == "icons") {
        constexpr int kIcon = 256;
        const char* kinds[] = {"BodyEffect", "BlinkEffect", "FootEffect"};
        picture = Image::Blank(kIcon * 6, kIcon * 3, 0xf4e8f8ff);
        for (int k = 0; k < 3; ++k)
            for (int id = 0; id < 6; ++id) {
                auto icon = store.LoadNow<Image>(fmt::format("Icon/{}/ef_{}.png", kinds[k], id));
                // A missing icon leaves its cell in the ground colour, and the rest of the sheet
                // is still drawn and saved.
                if (!icon) {
                    fmt::print(stderr, "no icon {} {}\n", kinds[k], id);
                    continue;
                }
                // Copies 256x256 pixels without scaling, so an icon must be at least that large.
                for (int y = 0; y < kIcon; ++y)
                    for (int x = 0; x < kIcon; ++x) {
                        const std::uint8_t* s = icon->at(x, y);
                        // Kinds are rows and ids columns: BlinkEffect 2 has its top left at (512,
                        // 256).
                        std::uint8_t* d = picture.at(id * kIcon + x, k * kIcon + y);
                        const float a = s[3] / 255.0f;
                        for (int c = 0; c < 3; ++c)
                            d[c] = static_cast<std::uint8_t>(s[c] * a + d[c] * (1 - a));
                    }
            }
    } else {
        Node& floor = sheet::Stage(world);
        // The drawn floor has no collider of its own; the tag and the box are what the foot
        // triggers meet in the foot sheet.
        floor.tag = "Map";
        auto& ground = floor.Add<BoxCollider>();
        // The 12 by 12 matches the default floor size of Stage; change them together.
        ground.size = {12, 0.04f, 12};
        ground.center = {0, -0.015f, 0};
        Node& camNode = world.CreateNode("camera");
        auto& cam = camNode.Add<Camera>();
        cam.backgroundColor = {0.2f, 0.08f, 0.3f, 1};
        std::vector<float> moments;
        // An empty option gives no moments, and text that is not a number makes stof throw, ending
        // the run with exit code 1.
        for (auto& t : sheet::Split(times)) moments.push_back(std::stof(t));
        if (kind == "finish") {
            // FinishSheet works out its moments from each record, so --times has no effect here.
            picture = FinishSheet(world, cam, defs, model, size, only);
        } else {
            // A kind that no branch knows is drawn as the body sheet.
            const std::string folder = kind == "blink"  ? "BlinkEffect"
                                       : kind == "foot" ? "FootEffect"
                                                        : "BodyEffect";
            if (moments.empty())
                moments = kind == "foot" ? std::vector<float>{1.2f, 1.45f} : std::vector<float>{0.8f, 2.6f};
            // With the default size and two moments, the foot or body sheet is 2430x1440: six
            // columns of 405 and two rows of 720.
            picture = WornSheet(world, cam, defs, model, folder, moments, size);
        }
    }
    if (!picture.SavePng(out)) return 1;
    fmt::print("{}: {}x{}\n", out, picture.width, picture.height);
    return 0;
}

int main(int argc, char** argv) { return sheet::GuardedMain(ToolMain, argc, argv); }
