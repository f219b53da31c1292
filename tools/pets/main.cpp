// Renders the model with each pet beside her, standing and walking, and each pet up close, into one
// PNG: a developer's sheet for judging the pets, their size and place beside her, and their motion.

#include <fmt/core.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include <cstring>

#include "../common/GuardedMain.h"
#include "../common/SheetStage.h"
#include "art/figure/Figure.h"
#include "art/figure/FigureClips.h"
#include "art/pets/Pets.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {

// Pairs a state for the model with one for her pet and a moment to stop at, and draws the pets
// against these views as a grid, one row per pet and one column per view. A single model serves
// all rows; a pet is built in her holder, shown in every view, and destroyed before the next one
// comes. Within a view both animators start over, the world is stepped to the moment, and the
// camera is placed from where the two ended up. The icon mode uses the same list of pets but draws
// a plain strip and returns before any pet is built.
struct View {
    std::string name;
    std::string modelState, petState;
    float time = 0;
    bool walking = false;  ///< she moves forward at her walking speed, the camera with her
};

}  // namespace

static int ToolMain(int argc, char** argv) {
    CLI::App app{"Renders the model with each pet, standing and walking, and each pet up close."};
    std::string out = "pets.png", look = "Mia", pets, views = "front,three,walk,stride,close,side,hop,sad";
    int size = 420;
    app.add_option("--out", out, "PNG to write");
    app.add_option("--look", look, "the model's named look");
    app.add_option("--pets", pets, "pets to draw (comma separated); all of them when empty");
    app.add_option("--views", views,
                   "front, three, walk, stride, close, side, hop, sad, cute (comma separated)");
    app.add_option("--size", size, "height of a view in pixels");
    bool listMeshes = false, icons = false;
    app.add_flag("--icons", icons, "draw the pets' icons in a row instead");
    app.add_flag("--list", listMeshes, "print each mesh's triangles");
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> names = sheet::Split(pets);
    // Without --pets the list comes from the default pet book, so a pet added there appears on the
    // sheet without a change here.
    if (names.empty())
        for (auto& [name, recipe] : art::PetBook::Default()->pets) names.push_back(name);
    std::vector<View> list;
    for (const std::string& v : sheet::Split(views)) {
        // Front, three and any unmatched name keep these values: both idle, pictured after one
        // second. The lines below replace them whole for the other states.
        View view{v, "Idle 1", "Idle 1", 1.0f, false};
        if (v == "walk") view = {v, "CatWalk 0", "CatWalk 0", 1.3f, true};
        // The same walk as the view above, caught 0.17 s later.
        if (v == "stride") view = {v, "CatWalk 0", "CatWalk 0", 1.47f, true};
        if (v == "hop") view = {v, "Win Dance 0", "Win Dance 0", 1.7f, false};
        if (v == "sad") view = {v, "Lose 0", "Lose 0", 1.5f, false};
        if (v == "cute") view = {v, "Pose 0", "Pose 0", 0.6f, false};
        // Changes the pet's state alone; the model's state and the time stay at the defaults.
        if (v == "close" || v == "side") view.petState = "Idle 0";
        list.push_back(view);
    }

    // Pictures are 3:4, so the default 420 gives a width of 315.
    const int w = size * 3 / 4, h = size;
    sheet::Bench bench = sheet::OpenBench(w, h);
    if (!bench.world) return 1;
    World& world = *bench.world;
    GlContext* gl = bench.gl.get();
    sheet::Stage(world, 40);
    Node& stage = world.CreateNode("stage");
    Node& figure = art::BuildFigure(stage, art::FigureLook::Named(look));
    auto& body = *figure.Get<art::FigureBody>();
    auto& renderer = world.Service<Renderer>();
    Node& camNode = world.CreateNode("camera");
    auto& cam = camNode.Add<Camera>();
    cam.backgroundColor = {0.2f, 0.08f, 0.3f, 1};

    if (icons) {
        // The strip uses square cells of the full size, not the 3:4 of the views; a pet without an
        // icon leaves its cell in the background colour.
        Image row = Image::Blank(size * static_cast<int>(names.size()), size, 0x402050ff);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (auto icon = art::PetIcon(world, "Icon/Pet/" + names[i] + ".png", size))
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                        const std::uint8_t* p = icon->at(x, y);
                        std::uint8_t* q = row.at(static_cast<int>(i) * size + x, y);
                        // Blends the icon over the background by the icon's alpha: 200 over 100 at
                        // alpha 51 gives (200 * 51 + 100 * 204) / 255 = 120. The result cannot
                        // pass 255, so the cast loses nothing. Only the three colour channels are
                        // written, and the strip keeps its own alpha.
                        for (int c = 0; c < 3; ++c)
                            q[c] = static_cast<std::uint8_t>((p[c] * p[3] + q[c] * (255 - p[3])) / 255);
                    }
        if (!row.SavePng(out)) return 1;
        fmt::print("{}\n", out);
        return 0;
    }
    Image sheet =
        Image::Blank(w * static_cast<int>(list.size()), h * static_cast<int>(names.size()), 0xff000000);
    for (std::size_t row = 0; row < names.size(); ++row) {
        Node* holder = body.Holder("Pet");
        // The pet gets a node of its own in the holder, so that the whole pet can be removed at
        // the end of its row.
        Node& petNode = holder->AddChild(names[row]);
        art::PetBody* pet = art::BuildPet(petNode, names[row]);
        // An unknown name ends the run, and as the sheet is saved only after the last row, no PNG
        // is written then.
        if (!pet) {
            fmt::print(stderr, "no pet {}\n", names[row]);
            return 1;
        }
        world.Frame(1.0f / 60);
        world.EndFrame();
        fmt::print("{}: {} triangles\n", names[row], pet->triangles);
        if (listMeshes)
            for (auto* r : petNode.GetAllInChildren<MeshRenderer>())
                fmt::print("  {:>24} {:>5}\n", r->node().name, r->mesh ? r->mesh->triangleCount() : 0);
        for (std::size_t col = 0; col < list.size(); ++col) {
            const View& v = list[col];
            // Both states start at the same value for each view, which keeps the two in step and
            // makes the picture independent of the views before it.
            body.animator->Play(v.modelState, 0);
            pet->animator->Play(v.petState, 0);
            // Takes back the distance covered by a walking view.
            stage.SetPosition({0, 0, 0});
            // Steps of 1/60 with the last one cut to fit: 1.47 s takes 88 full steps and one of
            // about 0.003 s. The margin keeps float rounding from adding a needless step.
            for (float now = 0; now + 1e-4f < v.time;) {
                const float step = std::min(1.0f / 60, v.time - now);
                now += step;
                // Computed from the whole time and not added up step by step, so rounding does not
                // build up. It is set before the frame runs, so that the frame already sees the
                // new place.
                if (v.walking) stage.SetPosition({0, 0, now * art::figure::kWalkSpeed});
                world.Frame(step);
                world.EndFrame();
            }
            // Read after the steps, when a walking view has carried her forward; the camera
            // offsets are added to it, or she would walk out of the picture.
            const glm::vec3 at = stage.position();
            const glm::vec3 petAt = petNode.position();
            // Framed on the pair: she stands at the origin, her pet at her right.
            glm::vec3 eye = at + glm::vec3(0.35f, 0.85f, 3.9f), target = at + glm::vec3(0.35f, 0.7f, 0);
            float fov = 30;
            if (v.name == "three" || v.name == "stride" || v.name == "sad" || v.name == "cute")
                eye = at + glm::vec3(2.6f, 0.95f, 2.8f), target = at + glm::vec3(0.3f, 0.7f, 0);
            // Only the eye moves; the target stays that of the front view, so the pair is seen
            // almost from the side.
            if (v.name == "walk") eye = at + glm::vec3(3.4f, 0.8f, 0.9f);
            if (v.name == "hop")
                eye = at + glm::vec3(1.9f, 0.7f, 2.6f), target = at + glm::vec3(0.45f, 0.5f, 0);
            // Aimed from the pet's own position, so the framing holds wherever the holder and the
            // animation have put it.
            if (v.name == "close")
                eye = petAt + glm::vec3(0.35f, 0.42f, 0.95f), target = petAt + glm::vec3(0, 0.2f, 0),
                fov = 28;
            if (v.name == "side")
                eye = petAt + glm::vec3(1.05f, 0.3f, 0.1f), target = petAt + glm::vec3(0, 0.19f, 0), fov = 28;
            camNode.SetPosition(eye);
            camNode.LookAt(target);
            cam.fieldOfView = fov;
            renderer.Render(*gl);
            Image shot = renderer.Capture(*gl);
            // Row by row, as the sheet is wider than a shot. At the default size the second pet's
            // third view begins at x = 630, y = 420.
            for (int y = 0; y < h; ++y)
                std::memcpy(sheet.at(static_cast<int>(col) * w, static_cast<int>(row) * h + y), shot.at(0, y),
                            static_cast<std::size_t>(w) * 4);
        }
        // Without this the pet would still stand in the holder while the next one is drawn.
        world.DestroyImmediate(petNode);
    }
    if (!sheet.SavePng(out)) return 1;
    fmt::print("{}\n", out);
    return 0;
}

int main(int argc, char** argv) { return sheet::GuardedMain(ToolMain, argc, argv); }
