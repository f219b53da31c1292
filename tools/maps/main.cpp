// Renders a runway map from where the game's cameras stand (the battle's start behind the models, the
// middle of the runway, the judging end looking back, the home screen) and from above, with two models on
// their lanes and the category signs in place, into one PNG: a developer's sheet for judging the map, its
// scale beside the models and what it costs to draw.

#include <fmt/core.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include <chrono>

#include "../common/GuardedMain.h"
#include "../common/SheetStage.h"
#include "art/figure/Figure.h"
#include "art/maps/Runway.h"
#include "battle/map/Map.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawStats.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "scenes/maps/Maps.h"

using namespace eng;

namespace {

// Describes a picture as a camera place plus the state of the show, and renders a list of such
// pictures in one world holding the map, its signs and two models. For each view the tool sets the
// models, light and effects, lets the world run for a while, and only then places the camera and
// draws. Since the world is shared, whatever a view does not set again carries over from the view
// before it. The label mode leaves early with its own grid, and a last render after the views
// serves only for counting.
struct View {
    std::string name;
    float modelZ = 0;  ///< where the models stand
    glm::vec3 eye, target;
    float fov = 50;
    bool walking = true, home = false, lightsDown = true, win = false;
};

// Values left out at the end of a row keep the defaults of View, so mid and side show walking
// models with the main light down. An unmatched name gives the start view, which then also prints
// as "start".
View MakeView(const std::string& name) {
    if (name == "home") return {name, 0, {0.05f, 1.0f, -3.3f}, {0, 0.86f, 0}, 38, false, true, false};
    if (name == "mid") return {name, 10, {-0.6f, 1.9f, 5.8f}, {-0.6f, 0.8f, 12}, 50};
    if (name == "judging")
        return {name, 20.6f, {-0.45f, 1.45f, 24.2f}, {-0.55f, 0.95f, 20.6f}, 50, false, false, true, true};
    if (name == "overview") return {name, 10, {9, 13, -9}, {-0.6f, 0, 13}, 50, true, false, false};
    if (name == "side") return {name, 14, {3.5f, 2.2f, 10}, {-1.2f, 0.8f, 16}, 50};
    return {"start", -1, {-0.6f, 1.9f, -5.2f}, {-0.6f, 0.8f, 1}, 50, false, false, false};
}

}  // namespace

static int ToolMain(int argc, char** argv) {
    CLI::App app{"Renders a runway map from the game's camera places and from above, with two models."};
    std::string out = "maps.png", views = "home,start,mid,judging,overview";
    int map = 1, height = 720;
    app.add_option("--out", out, "PNG to write");
    app.add_option("--map", map, "the map's id");
    app.add_option("--views", views, "home, start, mid, side, judging, overview (comma separated)");
    app.add_option("--height", height, "height of a view in pixels (9:16)");
    bool listMeshes = false, labelSheet = false;
    app.add_flag("--labels", labelSheet, "draw every category sign up close instead");
    app.add_flag("--list", listMeshes, "print each of the map's meshes with its triangles");
    CLI11_PARSE(app, argc, argv);

    // Portrait 9:16 in whole pixels: the default 720 gives a width of 405.
    const int w = height * 9 / 16, h = height;
    sheet::Bench bench = sheet::OpenBench(w, h);
    if (!bench.world) return 1;
    World& world = *bench.world;
    auto& store = world.Service<AssetStore>();
    // Must come before the loads below, which ask this store for the map and the signs by name.
    scenes::ProvideMaps(store);
    auto tmpl = store.LoadNow<Template>(fmt::format("Map/Map_{}.prefab", map));
    if (!tmpl) {
        fmt::print(stderr, "no map {}\n", map);
        return 1;
    }
    // Reached only after the map's template has loaded, so --map has to name an existing map in
    // this mode too, though the map itself is not placed in the world.
    if (labelSheet) {
        const char* keys[] = {"FullDress", "Shirt", "Skirt", "Hair", "Glass",
                              "Shoe",      "Hat",   "Neck",  "Wing", "Bag"};
        Node& camNode = world.CreateNode("camera");
        auto& cam = camNode.Add<Camera>();
        cam.backgroundColor = {0.3f, 0.12f, 0.4f, 1};
        cam.fieldOfView = 30;
        camNode.SetPosition({0, 0.55f, -2.2f});
        camNode.LookAt({0, 0.12f, 0});
        sheet::Stage(world);
        // Ten signs in five columns and two rows: sign 7, Neck, lands in column 2 of row 1,
        // counting from zero.
        Image grid = Image::Blank(w * 5, h * 2, 0xff000000);
        for (int i = 0; i < 10; ++i) {
            auto label = store.LoadNow<Template>(fmt::format("Label/{}.prefab", keys[i]));
            // A sign that does not load leaves its cell with the blank fill, and the others keep
            // their places.
            if (!label) continue;
            Node& n = world.Instantiate(*label);
            n.SetPosition({0, 0.175f, 0});
            world.Frame(1.0f / 60);
            world.EndFrame();
            world.Service<Renderer>().Render(*bench.gl);
            sheet::Paste(grid, world.Service<Renderer>().Capture(*bench.gl), (i % 5) * w, (i / 5) * h);
            // Removed at once, because the next sign stands on the same spot and would be drawn
            // together with this one.
            world.DestroyImmediate(n);
        }
        if (!grid.SavePng(out)) return 1;
        fmt::print("{}\n", out);
        return 0;
    }
    // The template is loaded by now, so the time printed covers placing the map in the world and
    // not loading it.
    const auto built = std::chrono::steady_clock::now();
    Node& mapRoot = world.Instantiate(*tmpl);
    fmt::print("built in {:.1f} ms\n",
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - built).count());
    if (listMeshes)
        for (auto* r : mapRoot.GetAllInChildren<MeshRenderer>(true))
            fmt::print("  {:>24} {:>6}\n", r->node().name, r->mesh ? r->mesh->triangleCount() : 0);
    const char* labels[] = {"Label/Hair.prefab", "Label/FullDress.prefab", "Label/Shoe.prefab",
                            "Label/Neck.prefab", "Label/Glass.prefab"};
    // The signs stand 3.66 apart along the runway, at z = 2.93, 6.59, 10.25, 13.91 and 17.57. One
    // that fails to load leaves a gap and does not shift the rest.
    for (int i = 0; i < 5; ++i)
        if (auto label = store.LoadNow<Template>(labels[i]))
            world.Instantiate(*label).SetPosition({-0.5f, 0.175f, 2.93f + 3.66f * static_cast<float>(i)});

    // The player on her lane and the opponent on hers, 1.15 to her left.
    Node& player = world.CreateNode("player");
    Node& bot = world.CreateNode("bot");
    auto& pb = *art::BuildFigure(player, art::FigureLook::Named("Mia")).Get<art::FigureBody>();
    auto& bb = *art::BuildFigure(bot, art::FigureLook::Named("Amara")).Get<art::FigureBody>();
    Node& camNode = world.CreateNode("camera");
    auto& cam = camNode.Add<Camera>();
    cam.farClip = 300;
    auto& renderer = world.Service<Renderer>();
    Light* mainLight = nullptr;
    if (Node* n = mapRoot.FindDeep(art::maps::kMainLight)) mainLight = n->Get<Light>();
    // The map's own brightness, read before any view changes it; a view with the lights up needs
    // it to undo the zero set by an earlier one.
    const float lit = mainLight ? mainLight->intensity : 1;
    Map* mapComponent = mapRoot.Get<Map>();
    if (mapComponent) mapComponent->RandomViewers();

    std::vector<View> list;
    for (const std::string& v : sheet::Split(views)) list.push_back(MakeView(v));
    Image sheetImage = Image::Blank(w * static_cast<int>(list.size()), h, 0xff000000);
    for (std::size_t col = 0; col < list.size(); ++col) {
        const View& v = list[col];
        player.SetPosition({0, 0, v.modelZ});
        // The opponent keeps 0.3 behind the player, since the runway leads towards larger z.
        bot.SetPosition({-1.15f, 0, v.modelZ - 0.3f});
        // The home camera stands at negative z, so the player is turned round to face it, and she
        // is alone there.
        player.SetEulerAngles({0, v.home ? 180.0f : 0.0f, 0});
        bot.SetActive(!v.home);
        const std::string state = v.walking ? "CatWalk 0" : "Idle 0";
        // Both models start over for each view, so their motion does not depend on how long the
        // earlier views ran.
        pb.animator->Play(state, 0);
        bb.animator->Play(state, 0.3f);
        // Set in both cases, never only lowered, so the order of the views does not matter for the
        // light.
        if (mainLight) mainLight->intensity = v.lightsDown ? 0 : lit;
        if (v.win)
            if (Node* fx = mapRoot.FindDeep(art::maps::kWinEffects))
                for (auto* ps : fx->GetAllInChildren<ParticleSystem>()) ps->Play(false);
        if (v.win && mapComponent) mapComponent->RotateViewer();
        // About 0.67 s of simulation before the picture, or 1.17 s when the win effects have just
        // been started. The tool leaves the models on their spots meanwhile, walking or not.
        for (int f = 0; f < (v.win ? 70 : 40); ++f) {
            world.Frame(1.0f / 60);
            world.EndFrame();
        }
        camNode.SetPosition(v.eye);
        camNode.LookAt(v.target);
        cam.fieldOfView = v.fov;
        // The counters are cleared right before the render and read right after it, so the printed
        // numbers belong to this one picture.
        FrameDrawStats().Reset();
        renderer.Render(*bench.gl);
        fmt::print("{:>9}: {} draw calls, {} triangles\n", v.name, FrameDrawStats().drawCalls,
                   FrameDrawStats().triangles);
        sheet::Paste(sheetImage, renderer.Capture(*bench.gl), static_cast<int>(col) * w);
    }
    // What the map alone costs, seen from the start.
    player.SetActive(false);
    bot.SetActive(false);
    // The signs stay in the world and are counted with the map, and the main light and field of
    // view remain as the last view left them. This render is not captured, so it adds no column to
    // the sheet.
    camNode.SetPosition({-0.6f, 1.6f, -3});
    camNode.LookAt({-0.6f, 1.0f, 3});
    FrameDrawStats().Reset();
    renderer.Render(*bench.gl);
    fmt::print("map alone: {} draw calls, {} triangles\n", FrameDrawStats().drawCalls,
               FrameDrawStats().triangles);
    if (!sheetImage.SavePng(out)) return 1;
    fmt::print("{}\n", out);
    return 0;
}

int main(int argc, char** argv) { return sheet::GuardedMain(ToolMain, argc, argv); }
