#include "app/Game.h"

#include <SDL.h>
#include <malloc.h>
#include <spdlog/spdlog.h>

#include "engine/assets/AssetFolder.h"
#include "engine/audio/Audio.h"
#include "engine/render/DrawStats.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/UiSystem.h"
#include "platform/local/Dialogs.h"
#include "scenes/Scenes.h"
#include "scenes/kit/Kit.h"

namespace app {

namespace {

// The local services' own windows (the consent form) in the game's look: a kit panel, the main
// choice as a pink button, the others as text links.
void KitDialog(eng::Node& root, const platform::local::DialogSpec& spec, std::function<void(int)> choose) {
    eng::Node& panel = kit::Panel(root, "panel", {0, 0}, {920, 1180});
    kit::Title(panel, "title", spec.title, {0, 520}, {840, 170}, 110);
    auto& message = kit::Label(panel, "message", spec.message, {0, 110}, {760, 560}, 50);
    message.lineSpacing = 1.1f;
    float y = -300;
    for (std::size_t i = 0; i < spec.choices.size(); ++i) {
        const auto& choice = spec.choices[i];
        eng::ui::Button& button = choice.primary
                                      ? kit::PinkButton(panel, choice.name, choice.label, {0, y}, {620, 170})
                                      : kit::TextButton(panel, choice.name, choice.label, {0, y}, kit::kPlum);
        const int index = static_cast<int>(i);
        button.OnClick(eng::Ref<eng::Object>(&button), [choose, index] { choose(index); });
        y -= choice.primary ? 190 : 130;
    }
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    if (char* pref = SDL_GetPrefPath("Tovan", "Lumevia")) {
        std::filesystem::path p = pref;
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path() / "lumevia-data";
}

Game::Game(const Options& options, bool deterministic) : options_(options) {
    // Blocks of 128 KiB and more (textures on their way to the GPU, the software rasterizer's bins) are
    // mapped and given back when freed. Left to itself the allocator raises that threshold after the first
    // such free and serves them from per-thread heaps, which a drawn home screen grew to 900 MB.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    eng::World::Options w;
    w.seed = options.seed;
    w.dataDir = options.dataDir;
    w.deterministic = deterministic;
    std::error_code ec;
    std::filesystem::create_directories(w.dataDir, ec);
    if (ec) spdlog::error("Game: cannot create the data folder {}: {}", w.dataDir.string(), ec.message());
    spdlog::info("Game: assets from {}", eng::AssetFolder().string());
    // What a run that was killed mid-write left half done is of no use to anyone.
    eng::AtomicFile::RemoveLeftovers(w.dataDir);
    world_ = std::make_unique<eng::World>(w);
    world_->Service<platform::local::Dialogs>().builder = KitDialog;
    scenes::SceneOptions so;
    so.development = options.development;
    scenes::RegisterScenes(*world_, so, scenes::LoadGameContent());
}

Game::~Game() {
    // What the world saved as it ended is on disk before the game is gone.
    world_.reset();
    eng::AtomicFile::WaitForWrites();
}

void Game::Start() {
    int first = scenes::kBootScene;
    if (options_.scene == "preview") first = scenes::kPreviewScene;
    if (options_.scene == "ads") first = scenes::kAdsSampleScene;
    if (!world_->scenes().Has(first)) {
        spdlog::warn("Game: scene '{}' is not in this build; starting at the boot scene", options_.scene);
        first = scenes::kBootScene;
    }
    world_->scenes().Load(first);
}

void Game::Draw(eng::GlContext& gl) {
    eng::FrameDrawStats().Reset();
    gl.MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer());
    glViewport(0, 0, gl.width(), gl.height());
    glClearColor(0.97f, 0.80f, 0.90f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    auto& ui = world_->Service<eng::ui::UiSystem>();
    if (!ui.ScreenCover()) world_->Service<eng::Renderer>().Render(gl);  // nothing of it would show
    ui.Draw(gl);
}

void Game::Frame(float realDelta) {
    SyncAudio();
    if (world_->paused())
        world_->PausedFrame(realDelta);
    else
        world_->Frame(realDelta);
    SyncAudio();
}

void Game::SetPaused(bool paused) {
    world_->SetPaused(paused);
    SyncAudio();
    // In the background the game may be ended without a word: what it saved as it went there, and
    // before, is on disk first.
    if (paused) eng::AtomicFile::WaitForWrites();
}

void Game::SyncAudio() {
    if (world_->paused() == audioPaused_) return;
    audioPaused_ = world_->paused();
    world_->Service<eng::Audio>().SetPaused(audioPaused_);
}

void Game::Quit() {
    world_->Quit();
    eng::AtomicFile::WaitForWrites();
}

}  // namespace app
