// Dresses a model from the game's data and renders her from several sides, standing or in motion, into
// one PNG; or renders a row of item icons. A developer's sheet for judging the wardrobe on the figure.
//
//     wardrobe_sheet --model 0 --items Lumevia/Dresses/DressB04.prefab --out gown.png
//     wardrobe_sheet --topic 0 --tier 3 --views front,side,back --state "CatWalk 0" --time 0.4
//     wardrobe_sheet --icons HairB01,HairB04 --out icons.png
//     wardrobe_sheet --contact --size 360 --out topics.png

#include <fmt/core.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include <cstring>

#include "../common/GuardedMain.h"
#include "../common/SheetStage.h"
#include "art/wardrobe/Wardrobe.h"
#include "battle/character/Player.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/GameDefinitions.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/character/WardrobeAssets.h"

using namespace eng;
using sheet::Paste;
using sheet::Split;

// Four modes share this setup, and the first that applies writes the PNG and returns: icons, then
// contact, then lineup, then the sheet of views. Options of a later mode are ignored when an
// earlier one is chosen.
static int ToolMain(int argc, char** argv) {
    CLI::App app{"Dresses a model and renders her from several sides into one PNG."};
    std::string out = "wardrobe.png", items, state = "Idle 0", views = "front,side,back", icons, times;
    int model = 0, topic = -1, tier = 3, size = 720;
    float at = 1.0f;
    bool listMeshes = false, lineup = false, contact = false;
    app.add_option("--out", out, "PNG to write");
    app.add_option("--model", model, "model id (AllModelData)");
    app.add_option("--items", items, "item keys to put on after the model, comma separated");
    app.add_option("--topic", topic, "put on the items of this topic's choice steps");
    app.add_option("--tier", tier, "which of the topic's four items (0 to 3)");
    app.add_option("--state", state, "animator state to play");
    app.add_option("--time", at, "seconds into the state");
    app.add_option("--times", times, "a strip of the first view at these seconds (comma separated)");
    app.add_option("--views", views, "front, side, back, three, face, feet (comma separated)");
    app.add_option("--size", size, "height of a view in pixels");
    app.add_option("--icons", icons, "render these items' icons instead (item names, comma separated)");
    app.add_flag("--list", listMeshes, "print each visible renderer's triangles");
    app.add_flag("--lineup", lineup, "with --topic: the four tiers side by side, from the front");
    app.add_flag("--contact", contact, "every topic's worst and best outfit in mid-stride, a grid of topics");
    CLI11_PARSE(app, argc, argv);

    const GameDefinitions defs = LoadGameDefinitions();
    // A view is upright, 9 by 16, rounded down: size 720 gives 405 by 720.
    const int w = size * 9 / 16, h = size;
    // The bench is at least 256 pixels each way, while the views keep their own size: --size 360
    // makes pictures 202 wide on a bench 256 wide.
    sheet::Bench bench = sheet::OpenBench(std::max(w, 256), std::max(h, 256));
    if (!bench.world) return 1;
    World& world = *bench.world;
    // Done before the first asset is loaded or a model is built, as both paths below rely on the
    // wardrobe in this world.
    scenes::ProvideWardrobe(world);
    auto& store = world.Service<AssetStore>();
    if (!icons.empty()) {
        const auto names = Split(icons);
        // One cell of 256 pixels a name, so three names make a sheet 768 wide. A name without an
        // icon keeps its place as plain background and is reported on stderr.
        Image sheet = Image::Blank(256 * static_cast<int>(names.size()), 256, 0x3a1850ff);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (auto icon = store.LoadNow<Image>("Icon/Clothing/" + names[i] + ".png"))
                for (int y = 0; y < 256; ++y)
                    for (int x = 0; x < 256; ++x) {
                        const std::uint8_t* s = icon->at(x, y);
                        std::uint8_t* d = sheet.at(static_cast<int>(i) * 256 + x, y);
                        // Ordinary blending over the sheet's colour: a value of 200 at alpha 128
                        // over 58 gives about 100 + 29 = 129. The sheet's own alpha is left alone.
                        const float a = s[3] / 255.0f;
                        for (int k = 0; k < 3; ++k)
                            d[k] = static_cast<std::uint8_t>(s[k] * a + d[k] * (1 - a));
                    }
            else
                fmt::print(stderr, "no icon for {}\n", names[i]);
        return sheet.SavePng(out) ? 0 : 1;
    }

    sheet::Stage(world);
    if (contact) {
        // Each topic a cell: its tier-0 and tier-3 outfits side by side, caught mid-stride from a
        // three-quarter view; seven topics a row.
        const auto& topics = defs.topicData->topics;
        // Two upright views side by side make a cell: size 360 gives 2 * 202 = 404 pixels.
        const int cellW = size * 9 / 16 * 2, cellH = size, columns = 7;
        // Rounds up so that a part-filled last row gets its space: 15 topics give (15 + 6) / 7 = 3
        // rows.
        const int rows = (static_cast<int>(topics.size()) + columns - 1) / columns;
        Image grid = Image::Blank(cellW * columns, cellH * rows, 0xff000000);
        Node& camNode = world.CreateNode("camera");
        auto& cam = camNode.Add<Camera>();
        cam.backgroundColor = {0.2f, 0.08f, 0.3f, 1};
        cam.fieldOfView = 30;
        camNode.SetLocalPosition({1.9f, 1.0f, 4.2f});
        camNode.LookAt({0, 0.8f, 0});
        for (std::size_t t = 0; t < topics.size(); ++t) {
            std::vector<Player*> pair;
            for (int side = 0; side < 2; ++side) {
                // Each player hangs below a spot of its own. The spot is what gets placed in the
                // picture and later destroyed, apart from any distance the walk adds to the
                // player.
                Node& spot = world.CreateNode("spot");
                Player& p = scenes::BuildPlayer(spot);
                p.CharacterLoadAnim("Idle 1", "Win Dance 0", "CatWalk 0");
                p.CallEquipModel(defs.allModelData->modelData.at(static_cast<std::size_t>(model)), true);
                // Three frames pass after the model and after each item, so the clothes go on one
                // after another and not all within one frame. The other modes do the same.
                for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
                for (const TopicItem& step : topics[t].topicItem) {
                    // Side 0 wears the first path of every step and side 1 the fourth; at() throws
                    // if a step lists fewer.
                    p.EquipItemByPath(step.itemPath.at(side == 0 ? 0 : 3));
                    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
                }
                // The parameters are brought in line with walking before the state is played, so
                // that they do not ask for idle while the walk is shown.
                p.anim->SetFloat("Speed", 1);
                p.anim->SetBool(p.idleAnimName, false);
                p.anim->Play("CatWalk 0", 0);
                pair.push_back(&p);
            }
            // About 27 steps at a sixtieth of a second. Both models walk through the same time and
            // so are caught in the same part of the stride.
            for (float s = 0; s < 0.45f; s += 1.0f / 60) world.Step(1.0f / 60);
            for (int side = 0; side < 2; ++side)
                pair[side]->node().parent()->SetPosition({side ? -0.55f : 0.55f, 0, 0});
            // Takes back the distance walked, so that each model stands exactly on its spot in
            // front of the fixed camera.
            for (Player* p : pair) p->node().SetLocalPosition({0, 0, 0});
            // One more step, so that what follows the figure is brought up to date with the new
            // places before the picture is taken.
            world.Step(1.0f / 60);
            Image shot = world.Service<Renderer>().RenderToImage(cam, cellW, cellH);
            // Topics fill the grid row by row: topic 9 lands in column 2 of row 1, both counted
            // from 0.
            Paste(grid, shot, static_cast<int>(t % columns) * cellW, static_cast<int>(t / columns) * cellH);
            // Removed at once, with the player below the spot, or the next topic's picture would
            // show this pair as well.
            for (Player* p : pair) world.DestroyImmediate(*p->node().parent());
        }
        return grid.SavePng(out) ? 0 : 1;
    }
    // Without a topic there are no tiers to compare, so --lineup alone falls through to the sheet
    // of views.
    if (lineup && topic >= 0) {
        // One model a tier, left to right from the drab mismatch to the showpiece.
        for (int t = 0; t < 4; ++t) {
            Node& spot = world.CreateNode("spot");
            // The spots lie at x 1.65, 0.55, -0.55 and -1.65. From this camera a larger x is
            // further left, which puts tier 0 first.
            spot.SetLocalPosition({1.65f - 1.1f * static_cast<float>(t), 0, 0});
            Player& p = scenes::BuildPlayer(spot);
            p.CharacterLoadAnim("Idle 1", "Win Dance 0", "CatWalk 0");
            p.CallEquipModel(defs.allModelData->modelData.at(static_cast<std::size_t>(model)), true);
            for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
            for (const TopicItem& step :
                 defs.topicData->topics.at(static_cast<std::size_t>(topic)).topicItem) {
                p.EquipItemByPath(step.itemPath.at(static_cast<std::size_t>(t)));
                for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
            }
        }
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
        Node& camNode = world.CreateNode("camera");
        camNode.SetLocalPosition({0, 0.9f, 5.4f});
        camNode.LookAt({0, 0.78f, 0});
        auto& cam = camNode.Add<Camera>();
        cam.fieldOfView = 36;
        cam.backgroundColor = {0.2f, 0.08f, 0.3f, 1};
        // Four figures need a wide picture, 16 by 9: size 720 gives 1280 by 720.
        Image shot = world.Service<Renderer>().RenderToImage(cam, size * 16 / 9, size);
        return shot.SavePng(out) ? 0 : 1;
    }
    Node& stage = world.CreateNode("stage");
    Player& player = scenes::BuildPlayer(stage);
    player.CharacterLoadAnim("Idle 1", "Win Dance 0", "CatWalk 0");
    player.CallEquipModel(defs.allModelData->modelData.at(static_cast<std::size_t>(model)), true);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    // The items named by hand are put on first and the topic's after them, in the order of its
    // steps. Both may be given together, and with neither the model keeps what she came with.
    std::vector<std::string> keys = Split(items);
    if (topic >= 0)
        for (const TopicItem& step : defs.topicData->topics.at(static_cast<std::size_t>(topic)).topicItem)
            keys.push_back(step.itemPath.at(static_cast<std::size_t>(tier)));
    for (const std::string& key : keys) {
        player.EquipItemByPath(key);
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    }
    Node& camNode = world.CreateNode("camera");
    camNode.tag = "MainCamera";
    auto& cam = camNode.Add<Camera>();
    cam.backgroundColor = {0.2f, 0.08f, 0.3f, 1};
    player.anim->SetFloat("Speed", 1);
    // On for any state whose name does not begin with CatWalk: "Idle 0" sets the idle flag,
    // "CatWalk 0" clears it.
    player.anim->SetBool(player.idleAnimName, !state.starts_with("CatWalk"));
    player.anim->Play(state, 0);
    for (float t = 0; t < at; t += 1.0f / 60) world.Step(1.0f / 60);
    player.node().SetPosition({0, 0, 0});  // a walk stays on the spot for the pictures
    world.Step(1.0f / 60);

    if (listMeshes)
        for (auto& [name, n] : player.shoeList) fmt::print("shoe {} {}\n", name, n->activeSelf());
    std::int64_t triangles = 0;
    // Counts what is worn and visible: renderers that are switched off, have no mesh or are marked
    // as batched are left out of the total and of the --list output.
    for (auto* r : player.node().GetAllInChildren<SkinnedMeshRenderer>())
        if (r->mesh && r->isActiveAndEnabled() && !r->batched) {
            triangles += r->mesh->triangleCount();
            if (listMeshes) fmt::print("{:>28} {:>6}\n", r->node().name, r->mesh->triangleCount());
        }
    // The cast keeps out the skinned renderers counted above, so no mesh is added twice. Rigid
    // parts are listed under their parent's name.
    for (auto* r : player.node().GetAllInChildren<MeshRenderer>())
        if (r->mesh && r->isActiveAndEnabled() && !dynamic_cast<SkinnedMeshRenderer*>(r)) {
            triangles += r->mesh->triangleCount();
            if (listMeshes)
                fmt::print("{:>28} {:>6} (rigid)\n", r->node().parent()->name, r->mesh->triangleCount());
        }

    auto list = Split(views);
    auto& renderer = world.Service<Renderer>();
    std::vector<float> moments;
    for (auto& t : Split(times)) moments.push_back(std::stof(t));
    // With --times only the first view counts, repeated once for each moment: "front,side,back"
    // with two times becomes front, front. It has to happen before the sheet is made, as the
    // list's length sets the sheet's width.
    if (!moments.empty()) list.assign(moments.size(), list.front());
    Image sheet = Image::Blank(w * static_cast<int>(list.size()), h, 0xff000000);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& v = list[i];
        if (!moments.empty()) {
            // Each moment from the state's start, the walk kept on the spot.
            player.anim->SetFloat("Speed", 1);
            player.anim->SetBool(player.idleAnimName, false);
            // Started again for each moment, so the times do not add up: 0.2 and 0.4 run about 12
            // and 24 steps, each from the state's beginning.
            player.anim->Play(state, 0);
            for (float t = 0; t < moments[i]; t += 1.0f / 60) world.Step(1.0f / 60);
            player.node().SetPosition({0, 0, 0});
            world.Step(1.0f / 60);
        }
        // The front view is the starting point, and a name that matches none of the checks below
        // keeps it.
        glm::vec3 eye(0, 0.85f, 4.1f), target(0, 0.8f, 0);
        float fov = 30;
        if (v == "side") eye = {4.1f, 0.85f, 0};
        if (v == "back") eye = {0, 0.85f, -4.1f};
        if (v == "three") eye = {2.6f, 1.1f, 3.0f};
        // The commas join the three assignments into one statement, so all of them depend on the
        // if. The close views bring the camera nearer, aim it at the body part and narrow the
        // lens.
        if (v == "face") eye = {0, 1.36f, 1.2f}, target = {0, 1.3f, 0}, fov = 24;
        if (v == "top") eye = {0, 1.2f, 2.0f}, target = {0, 1.1f, 0}, fov = 26;
        if (v == "feet") eye = {0.7f, 0.35f, 0.9f}, target = {0, 0.08f, 0}, fov = 24;
        camNode.SetLocalPosition(eye);
        camNode.LookAt(target);
        cam.fieldOfView = fov;
        Image shot = renderer.RenderToImage(cam, w, h);
        Paste(sheet, shot, static_cast<int>(i) * w);
    }
    if (!sheet.SavePng(out)) return 1;
    // The last value is the player's own flag for a finished model, printed so that a picture
    // taken too early can be told from the output.
    fmt::print("{}: {} triangles dressed, dressed: {}\n", out, triangles, player.loadModelDone);
    return 0;
}

int main(int argc, char** argv) { return sheet::GuardedMain(ToolMain, argc, argv); }
