// Renders a stand-in figure (lofts skinned to a small skeleton, posed) in toon gloss on a reflective
// stage with neon arches and sparkles, writes the picture as PNG and reports how long a frame takes.

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "art/standin/Showcase.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawStats.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

using namespace eng;
using art::Showcase;

namespace {}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders the 3D showcase and times its frames."};
    std::string out = "showcase.png";
    int width = 540, height = 960, frames = 60, msaa = 0;
    app.add_option("--out", out, "PNG to write");
    app.add_option("--size-w", width);
    app.add_option("--size-h", height);
    app.add_option("--frames", frames, "frames to time");
    app.add_option("--msaa", msaa, "multisampling (0: none)");
    bool noMirror = false, close = false;
    app.add_flag("--close", close, "frame the head and shoulders");
    app.add_flag("--no-mirror", noMirror, "leave out the floor's mirrored copy");
    CLI11_PARSE(app, argc, argv);

    std::string error;
    // Declared before the world, so it is destroyed after it and the world's GL resources still
    // have a context when they go.
    auto gl = GlContext::CreateHeadless(width, height, &error);
    if (!gl) {
        fmt::print(stderr, "no GL: {}\n", error);
        return 1;
    }
    World world;
    Showcase scene = art::BuildShowcase(world);
    Node& camNode = world.CreateNode("camera");
    camNode.SetLocalPosition({0.05f, 0.78f, -2.8f});
    camNode.LookAt({0, 0.66f, 0});
    if (close) {
        // Replaces the full-length view set just above; the lens stays the same and only the
        // camera moves nearer and higher.
        camNode.SetLocalPosition({0.05f, 1.28f, -0.9f});
        camNode.LookAt({0, 1.2f, 0});
    }
    auto& cam = camNode.Add<Camera>();
    cam.fieldOfView = 38;
    cam.backgroundColor = {0.2f, 0.08f, 0.3f, 1};
    auto& renderer = world.Service<Renderer>();
    renderer.msaaSamples = msaa;
    if (noMirror)
        if (auto* floor = world.FindComponent<ReflectiveFloor>()) floor->SetEnabled(false);
    renderer.ambientColor = {0.1f, 0.06f, 0.12f};

    // Let the particles fill in; the first frames also compile the shaders.
    for (int i = 0; i < 90; ++i) {
        // Ninety steps are one and a half seconds of simulated time, passed as fast as the machine
        // allows. Only the last five, 85 to 89, are drawn, which is enough to take the one-time
        // costs out of the timing below.
        world.Frame(1.0f / 60);
        if (i >= 85) renderer.Render(*gl);
        world.EndFrame();
    }
    double total = 0, worst = 0;
    std::int64_t tris = 0;
    int calls = 0;
    for (int i = 0; i < frames; ++i) {
        world.Frame(1.0f / 60);
        // Cleared just before the draw, so the counters hold one frame and not the sum. The
        // printed numbers are those of the last frame timed.
        FrameDrawStats().Reset();
        const auto t0 = std::chrono::steady_clock::now();
        renderer.Render(*gl);
        // Without this the clock could stop while commands are still queued, and the time would
        // cover only their submission. The world's own update lies outside the measured span.
        glFinish();  // the software renderer draws when asked to finish
        const auto t1 = std::chrono::steady_clock::now();
        world.EndFrame();
        const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        total += ms;
        worst = std::max(worst, ms);
        tris = FrameDrawStats().triangles;
        calls = FrameDrawStats().drawCalls;
    }
    // Taken after the timing, so that reading the picture back and writing it does not weigh on
    // any frame. With --frames 0 it still shows the scene as the warm-up left it.
    const Image shot = renderer.Capture(*gl);
    if (!shot.SavePng(out)) return 1;
    // The divisor is at least 1, so a run of no frames prints 0.00 ms instead of dividing by zero.
    fmt::print(
        "{}x{} msaa {}: {:.2f} ms a frame (worst {:.2f}) over {} frames; {} draw calls, {} triangles "
        "({} in the figure)\n",
        width, height, msaa, total / std::max(frames, 1), worst, frames, calls, tris, scene.figureTriangles);
    return 0;
}
