#include "battle/photo/ScreenshotHandler.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <system_error>
#include <thread>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"
#include "progression/feed/PhotoDecoder.h"

std::string PhotoFileName(eng::DateTime moment, const std::function<bool(const std::string&)>& taken) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(moment));
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::string stem = fmt::format("screenshot_{:%Y%m%d_%H%M%S}", local);
    std::string name = stem + ".png";
    for (int n = 2; taken && taken(name); ++n) name = fmt::format("{}_{}.png", stem, n);
    return name;
}

/// One photo on its way to the disk: the picture, made opaque and encoded on the thread, which then
/// says whether the file is there.
struct ScreenshotHandler::Writing {
    eng::Image picture;
    std::filesystem::path file;
    std::thread thread;
    std::atomic<bool> done{false};
    bool written = false;

    void Join() {
        if (thread.joinable()) thread.join();
    }
};

ScreenshotHandler::ScreenshotHandler()
    : caption{"What a lovely outfit <3",
              "OMG just love itttt #beauty #fashion",
              "This outfit really shines",
              "So beautifulll ><",
              "Show this gorgeous outfit to you guys",
              "Obsessed with this new hair",
              "This style suits her perfectly ><",
              "Oohh Fancy fashion style ^^",
              "Slayyyyyyyy",
              "Be ready for a day out in the city",
              "Outfit goals #queen #style",
              "Sunday Funday with fashion shows",
              "Stunning ^^",
              "Got the outfit for the weekend ready",
              "This style is a mix of classic and modern",
              "Natural beauty :))))))",
              "Prepare to go out on the town ^^",
              "A style icon :P",
              "Elegant in every way",
              "Ready to wear, ready to go"} {}

ScreenshotHandler::~ScreenshotHandler() {
    for (auto& w : writing_) w->Join();
}

void ScreenshotHandler::CameraSetParent(eng::Node& parent) {
    if (!cam) return;
    eng::Node& camera = cam->node();
    camera.SetParent(&parent, false);
    camera.SetLocalPosition({-0.007f, -0.005f, -0.02f});
}

bool ScreenshotHandler::NameTaken(const std::string& name) const {
    if (writingNames_.contains(name)) return true;
    std::error_code ec;
    if (std::filesystem::exists(world().dataDir() / name, ec)) return true;
    if (GameManager* game = GameManager::Instance.Get())
        for (const PostInfo& post : game->userData.PostInfos)
            if (post.imgName == name) return true;
    return false;
}

eng::Routine ScreenshotHandler::CaptureScreenshot(
    std::function<void(std::shared_ptr<eng::ui::Sprite>)> action, int like) {
    co_await eng::EndOfFrame();
    if (!cam) {
        // No photo, but the win screen behind it still comes.
        spdlog::error("ScreenshotHandler: no photo camera; no post is added");
        co_await eng::Seconds(1);
        if (action) action(nullptr);
        co_return;
    }
    // The photo's target is made in this frame and drawn over the next two, each step about as costly
    // as the others; it is read back a frame later still, by when the drawing is done, so that no frame
    // waits for it.
    eng::Renderer::PartedDrawing drawing{std::make_shared<eng::RenderTarget>(width, height)};
    while (!drawing.done()) {
        co_await eng::NextFrame();
        co_await eng::EndOfFrame();
        if (!cam) {
            spdlog::error("ScreenshotHandler: the photo camera went; no post is added");
            if (action) action(nullptr);
            co_return;
        }
        world().Service<eng::Renderer>().DrawPart(*cam, drawing);
        eng::Renderer::Submit();
    }
    const std::string name =
        PhotoFileName(std::chrono::time_point_cast<std::chrono::milliseconds>(world().clock().Now()),
                      [this](const std::string& n) { return NameTaken(n); });
    auto job = std::make_shared<Writing>();
    std::error_code ec;
    job->file = std::filesystem::absolute(world().dataDir() / name, ec);
    if (ec) job->file = world().dataDir() / name;
    writingNames_.insert(name);
    writing_.push_back(job);
    co_await eng::NextFrame();
    job->picture = eng::Renderer::ReadPixels(*drawing.target);
    drawing.target.reset();
    const std::string words = caption.empty() ? std::string() : world().cosmeticRandom().Pick(caption);

    Writing* raw = job.get();
    // The win screen shows the photo in less than half the screen's width: once written, the picture
    // is shrunk by a whole factor to no less than that, so that the copy shown holds a few hundred
    // kilobytes rather than megabytes.
    const int shown = std::max(1, world().input().screenSize().x / 2);
    job->thread = std::thread([raw, shown] {
        for (std::size_t i = 3; i < raw->picture.pixels.size(); i += 4) raw->picture.pixels[i] = 255;
        raw->written = raw->picture.SavePng(raw->file);
        const int factor = std::max(1, raw->picture.width / shown);
        if (factor > 1) raw->picture = ShrinkToWidth(raw->picture, raw->picture.width / factor);
        raw->done.store(true);
    });
    // The post goes in as soon as the file is written, during the win screen's pause before the photo
    // shows. A deterministic world takes it when the pause is over, the write long done by then, so that
    // it lands in the same frame every run.
    const double pauseEnds = world().clock().time() + 1;
    if (world().deterministic())
        co_await eng::Seconds(1);
    else
        co_await eng::WaitUntil([raw] { return raw->done.load(); });
    raw->Join();
    writingNames_.erase(name);
    std::erase(writing_, job);

    // A texture of its own, not the UI's shared atlas: it goes when the last holder lets go of it.
    auto texture = std::make_shared<eng::ui::UiTexture>(eng::Texture::FromImage(job->picture));
    auto sprite = std::make_shared<eng::ui::Sprite>(eng::ui::Sprite{
        texture,
        eng::ui::Rect{{0, 0},
                      {static_cast<float>(job->picture.width), static_cast<float>(job->picture.height)}},
        glm::vec4(0), 1});
    job->picture = eng::Image{};  // the graphics card holds it now
    if (job->written) {
        if (GameManager* game = GameManager::Instance.Get())
            game->userData.PostInfos.emplace_back(name, like, words);
        spdlog::info("Screenshot saved to: {}", job->file.string());
    } else {
        spdlog::error("ScreenshotHandler: the photo could not be written to {}; no post is added",
                      job->file.string());
    }
    if (const double left = pauseEnds - world().clock().time(); left > 0) co_await eng::Seconds(left);
    if (action) action(sprite);
}
