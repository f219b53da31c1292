// Renders the game's figure from several sides on a small glossy stage and lays the views side by
// side in one PNG: a developer's sheet for judging the figure, its clothes and its motion.

#include <fmt/core.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include <chrono>
#include <cstring>

#include "../common/GuardedMain.h"
#include "../common/SheetStage.h"
#include "art/figure/Figure.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace eng;

// Turns the options into lists of views, moments and looks, builds one figure per look under a
// shared holder, and then fills the sheet column by column from a single world. Views change
// fastest, then moments, then looks, so simulated time runs on from one column to the next and
// starts again only with a new look. A column brings the figures to its moment, places the camera,
// renders, and copies the captured pixels into its strip. With all looks together there is one set
// of columns, and the figures stand in a row.
static int ToolMain(int argc, char** argv) {
    CLI::App app{"Renders the figure from several sides into one PNG."};
    std::string out = "figure.png", look = "Mia", state = "Idle 0", views = "front,side,back,face";
    int size = 480;
    float at = 1.0f, turn = 0;
    app.add_option("--out", out, "PNG to write");
    app.add_option("--look", look, "named looks (comma separated); each gets its columns");
    app.add_option("--state", state, "animator state to play");
    std::string times;
    app.add_option("--time", at, "seconds into the state");
    app.add_option("--times", times, "several moments (comma separated), each drawn with every view");
    app.add_option(
        "--views", views,
        "front, side, back, left, three, face, feet, hands, palm, shoulder, top (comma separated)");
    app.add_option("--size", size, "height of a view in pixels");
    app.add_option("--turn", turn, "extra turn of the figure, degrees");
    bool listMeshes = false, closed = false, together = false, noMirror = false;
    app.add_flag("--no-mirror", noMirror, "leave out the floor's mirrored copy");
    app.add_flag("--together", together, "all looks side by side in one picture");
    app.add_flag("--closed", closed, "eyes closed, as in a blink");
    app.add_flag("--list", listMeshes, "print each renderer's triangles");
    // The macro contains a return: a bad option or a request for help ends the function here with
    // CLI11's exit code, before the bench is opened.
    CLI11_PARSE(app, argc, argv);

    const std::vector<std::string> list = sheet::Split(views);
    std::vector<float> moments;
    // std::stof throws on an entry that does not begin with a number.
    for (auto& m : sheet::Split(times)) moments.push_back(std::stof(m));
    // The single --time counts only when --times names no moment, so the list is never empty
    // below.
    if (moments.empty()) moments.push_back(at);
    // Portrait 9:16 in whole pixels: the default height of 480 gives a width of 270.
    const int w = size * 9 / 16 * 1, h = size;
    sheet::Bench bench = sheet::OpenBench(w, h);
    if (!bench.world) return 1;
    World& world = *bench.world;
    GlContext* gl = bench.gl.get();
    sheet::Stage(world);
    // The figures hang under this node, so the extra turn moves them and leaves the camera where
    // the view puts it.
    Node& holder = world.CreateNode("stage");
    holder.SetLocalEulerAngles({0, turn, 0});
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<std::string> looks = sheet::Split(look);
    std::vector<Node*> figures;
    figures.reserve(looks.size());
    for (auto& l : looks) figures.push_back(&art::BuildFigure(holder, art::FigureLook::Named(l)));
    Node& figure = *figures.front();
    const auto t1 = std::chrono::steady_clock::now();
    // Built only to time a repeat of the first look, now that one has been built already; it is
    // hidden below so that it never shows in a picture.
    Node& second = art::BuildFigure(holder, art::FigureLook::Named(looks.front()));
    const auto t2 = std::chrono::steady_clock::now();
    second.SetActive(false);
    // The first look's body, so the triangle count printed at the end describes that look and not
    // the whole sheet.
    auto* body = figure.Get<art::FigureBody>();
    if (listMeshes)
        for (auto* r : figure.GetAllInChildren<SkinnedMeshRenderer>())
            fmt::print("{:>16} {:>6}\n", r->node().name, r->mesh ? r->mesh->triangleCount() : 0);
    auto& renderer = world.Service<Renderer>();
    Node& camNode = world.CreateNode("camera");
    auto& cam = camNode.Add<Camera>();
    cam.fieldOfView = 30;
    cam.backgroundColor = {0.2f, 0.08f, 0.3f, 1};

    if (noMirror)
        if (auto* floor = world.FindComponent<ReflectiveFloor>()) floor->SetEnabled(false);
    world.Frame(1.0f / 60);
    world.EndFrame();
    const auto dressed = body->VisibleTriangles();
    for (Node* f : figures) f->Get<art::FigureBody>()->SetEyesOpen(!closed);
    // With --together this is the only place the state is started, since the loop below restarts
    // it only when looks take turns.
    for (Node* f : figures) {
        f->Get<art::FigureBody>()->animator->Play(state, 0);
        f->Get<art::FigureBody>()->animator->Advance(0);
    }
    // Four views at two moments make 8 columns per look; three looks then need 24 columns, or
    // still 8 when drawn together.
    const std::size_t perLook = list.size() * moments.size();
    const int columns = static_cast<int>(perLook * (together ? 1 : figures.size()));
    Image sheet = Image::Blank(w * columns, h, 0xff000000);
    // Seconds already simulated for the current look; kept outside the loop so that later columns
    // continue from it.
    float now = 0;
    for (std::size_t c = 0; c < static_cast<std::size_t>(columns); ++c) {
        const std::size_t i = c % list.size();
        // With four views and two moments, column 5 has i = 1 and (5 % 8) / 4 = 1: the second view
        // at the second moment.
        const float moment = moments[(c % perLook) / list.size()];
        if (together) {
            // Centres the row on the holder, 0.6 apart: three looks stand at -0.6, 0 and 0.6, two
            // at -0.3 and 0.3.
            for (std::size_t k = 0; k < figures.size(); ++k)
                figures[k]->SetLocalPosition(
                    {(static_cast<float>(k) - (figures.size() - 1) * 0.5f) * 0.6f, 0, 0});
        } else if (c % perLook == 0) {
            // The first column of a look: the clock returns to zero, only this look stays active,
            // and the state starts over so that its moments count from the beginning.
            now = 0;
            for (std::size_t k = 0; k < figures.size(); ++k) {
                figures[k]->SetActive(k == c / perLook);
                figures[k]->Get<art::FigureBody>()->animator->Play(state, 0);
            }
        }
        // Time only moves forward, so moments are reached in rising order; views of the same
        // moment add no steps. The last step is cut to fit: 0.11 s takes six steps of 1/60 and one
        // of about 0.01. The small margin keeps float rounding from adding a sliver of a step.
        while (now + 1e-4f < moment) {
            const float step = std::min(1.0f / 60, moment - now);
            world.Frame(step);
            world.EndFrame();
            now += step;
        }
        const std::string& v = list[i];
        // The front view, and also what a name matched by none of the lines below gets.
        glm::vec3 eye(0, 0.85f, 4.1f), target(0, 0.78f, 0);
        float fov = 30;
        if (v == "side") eye = {4.1f, 0.85f, 0};
        if (v == "left") eye = {-4.1f, 0.85f, 0};
        if (v == "back") eye = {0, 0.85f, -4.1f};
        if (v == "three") eye = {2.6f, 1.1f, 3.0f};
        // The commas join the assignments into one statement, so all three depend on the if; a
        // semicolon between them would change the later views too.
        if (v == "face") eye = {0, 1.36f, 1.2f}, target = {0, 1.3f, 0}, fov = 24;
        if (v == "feet") eye = {0.7f, 0.35f, 0.9f}, target = {0, 0.08f, 0}, fov = 24;
        if (v == "hands") eye = {1.0f, 0.8f, 0.55f}, target = {0.17f, 0.72f, 0}, fov = 16;
        if (v == "palm") eye = {-0.2f, 0.72f, 0.5f}, target = {0.17f, 0.69f, 0}, fov = 14;
        if (v == "shoulder") eye = {0.55f, 1.25f, 0.75f}, target = {0.1f, 1.1f, 0}, fov = 22;
        if (v == "top") eye = {0.0f, 2.2f, 1.2f}, target = {0, 1.1f, 0}, fov = 26;
        camNode.SetLocalPosition(eye);
        camNode.LookAt(target);
        cam.fieldOfView = fov;
        renderer.Render(*gl);
        Image shot = renderer.Capture(*gl);
        // Copied row by row because a row of the sheet spans all columns while a row of the shot
        // is only w pixels of 4 bytes; column c begins at pixel c * w.
        for (int y = 0; y < h; ++y)
            std::memcpy(sheet.at(static_cast<int>(c) * w, y), shot.at(0, y), static_cast<std::size_t>(w) * 4);
    }
    if (!sheet.SavePng(out)) return 1;
    fmt::print("{}: {} triangles dressed; built in {:.2f} ms, a second of the look in {:.2f} ms\n", out,
               dressed, std::chrono::duration<double, std::milli>(t1 - t0).count(),
               std::chrono::duration<double, std::milli>(t2 - t1).count());
    return 0;
}

int main(int argc, char** argv) { return sheet::GuardedMain(ToolMain, argc, argv); }
