/*
 * Builds the feed from the save's posts and keeps its pictures in step with the scroll. Start
 * makes a tile for each post whose file looks like a picture, without decoding it. Each LateUpdate
 * then hands finished pictures to their tiles and asks the decoder for those coming near the view.
 * A tap arrives as an InstaEvent, opens the large view with what the tile has, and asks for the
 * whole photo. Tiles and the large view share one decoder and are told apart by the sign of the
 * request id. tiles_ and asked_ run in parallel and must change together.
 */
#include "progression/feed/InstaManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTexture.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"
#include "platform/MainThread.h"
#include "progression/feed/InstaEvent.h"
#include "progression/feed/InstaImage.h"
#include "progression/feed/InstaUI.h"

// Both slash kinds are refused on every platform, and so is an embedded NUL, at which C file calls
// would cut the name short.
bool PlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

// Rounding is per post: likes of 9 and 14 give 1 + 2 = 3, while their sum of 23 would give 4.
// DropTile relies on this when it subtracts a single post's share.
int Followers(const std::vector<int>& likes) {
    int total = 0;
    for (int like : likes) total += like / 5;
    return total;
}

// The texture is exactly the picture's size and the sprite's rect covers all of it. An empty
// picture gives a null sprite, which the tiles show as clear.
std::shared_ptr<eng::ui::Sprite> PictureSprite(const eng::Image& picture) {
    if (picture.empty()) return nullptr;
    auto page = std::make_shared<eng::ui::UiTexture>(picture.width, picture.height);
    page->Blit(picture, 0, 0);
    return std::make_shared<eng::ui::Sprite>(eng::ui::Sprite{
        page, eng::ui::Rect{{0, 0}, {static_cast<float>(picture.width), static_cast<float>(picture.height)}},
        glm::vec4(0), 1});
}

namespace {

/// Whether the file starts like a picture the game can read (PNG or JPEG). A photo cut short is only
/// found out when it is decoded.
bool LooksLikePicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 8> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // Three bytes are enough for the JPEG test below. gcount is 0 when the file could not be
    // opened, so that case ends here too.
    if (in.gcount() < 3) return false;
    constexpr std::array<unsigned char, 8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() == 8 && head == png) return true;
    return head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff;
}

// Maps a post to a negative id so that its large photo never collides with its tile's request:
// post 0 gives -1, post 3 gives -4. The function is its own inverse, and -1 (no post) gives 0,
// which is not a large id.
int LargeId(int post) { return -1 - post; }

}  // namespace

InstaManager::InstaManager() = default;
InstaManager::~InstaManager() = default;

std::optional<std::filesystem::path> InstaManager::PhotoPath(const std::filesystem::path& folder,
                                                             const std::string& fileName) {
    const std::filesystem::path path = folder / fileName;
    std::error_code ec;
    // The name is tested before the disk is touched; the joined path serves only the log line
    // until then. The error_code overload makes a file system error count as a missing file
    // instead of throwing, which matters on the decoder's threads.
    if (!PlainFileName(fileName) || !std::filesystem::is_regular_file(path, ec)) {
        spdlog::info("load texture failed: {}", path.string());
        return std::nullopt;
    }
    return path;
}

std::optional<eng::Image> InstaManager::GetTexture(const std::filesystem::path& folder,
                                                   const std::string& fileName) {
    // Each failure is logged once: PhotoPath reports a bad name or missing file, and the line
    // below reports a file that does not decode.
    const auto path = PhotoPath(folder, fileName);
    if (!path) return std::nullopt;
    auto picture = eng::Image::Load(*path);
    if (!picture) spdlog::info("load texture failed: {}", path->string());
    return picture;
}

void InstaManager::Awake() {
    // The loader gets its own copy of the folder and does not capture this, since it runs on other
    // threads.
    folder_ = world().dataDir();
    // Every photo, small copy or whole, is read through GetTexture on the decoder's threads.
    decoder_ = std::make_shared<PhotoDecoder>(
        2, [folder = folder_](const std::string& name) { return GetTexture(folder, name); });
    // A deterministic world (the playtest tool, tests) waits for the photos at each frame's start, so a
    // script always sees them in the same frame; the game itself never waits.
    if (world().deterministic()) {
        // A weak reference, so the registered settler does not keep the decoder and its threads
        // alive; lock() holds the decoder only for the length of one wait.
        std::weak_ptr<PhotoDecoder> decoder = decoder_;
        settler_ = world().Service<platform::MainThread>().AddSettler([decoder] {
            if (auto d = decoder.lock()) d->WaitIdle();
        });
    }
    world().bus().Subscribe<InstaEvent>(eng::Ref<eng::Object>(this),
                                        [this](const InstaEvent& e) { OnSelect(e); });
}

void InstaManager::Start() {
    GameManager* game = GameManager::Instance.Get();
    eng::Node* grid = imageContent.Get();
    std::vector<int> likes;
    if (game && grid && img) {
        const std::vector<PostInfo>& posts = game->userData.PostInfos;
        for (std::size_t i = 0; i < posts.size(); ++i) {
            const PostInfo& post = posts[i];
            // Only the file's first bytes are read here, so opening the feed does not decode every
            // photo. A post that fails either test gets no tile and counts in neither total.
            const auto path = PhotoPath(folder_, post.imgName);
            if (!path) continue;
            if (!LooksLikePicture(*path)) {
                spdlog::info("load texture failed: {}", path->string());
                continue;
            }
            eng::Node& made = world().Instantiate(*img, grid);
            made.name = "post" + std::to_string(tiles_.size());
            InstaImage* tile = made.Get<InstaImage>();
            if (!tile) continue;
            tile->imgName = post.imgName;
            // The index in the save, not in tiles_: if the second of three posts has no file, the
            // tiles carry posts 0 and 2. It serves as the request id, so it must stay fixed when
            // other tiles go.
            tile->post = static_cast<int>(i);
            tile->SetInfo(nullptr, post.like, post.caption);
            tiles_.emplace_back(tile);
            likes.push_back(post.like);
        }
    }
    // Sized once the tiles are final, one flag for each, because FollowView and TakePictures index
    // both vectors with the same i.
    asked_.assign(tiles_.size(), 0);
    posts_ = static_cast<int>(tiles_.size());
    followers_ = Followers(likes);
    ShowCounts();
    AddEmptyTiles();
    // Placed in the frame they are made, so that a tap on the next frame finds them where they show.
    world().Service<eng::ui::UiSystem>().UpdateLayout();

    if (game && modelData && !modelData->modelData.empty()) {
        const auto& models = modelData->modelData;
        // The saved index is clamped into the list: with four models, -1 picks the first and 7
        // picks the last. The test for an empty list above keeps size() - 1 from wrapping round.
        const std::size_t model = static_cast<std::size_t>(std::max(0, game->userData.currentModel));
        const std::string key = models[std::min(model, models.size() - 1)].modelAvatar;
        world().Service<eng::AssetStore>().LoadAsync<eng::Image>(
            key, eng::Ref<eng::Object>(this), [this, key](std::shared_ptr<eng::Image> picture) {
                if (!picture) return;
                auto sprite = world().Service<eng::ui::UiSystem>().sprites().FromImage(key, *picture);
                for (eng::ui::Image* avatar : {avatarImg.Get(), avtImg.Get()})
                    if (avatar) {
                        avatar->sprite = sprite;
                        avatar->color = glm::vec4(1);
                    }
            });
    }
    if (eng::ui::Button* exit = exitScene.Get())
        exit->OnClick(eng::Ref<eng::Object>(this), [] {
            if (GameManager* g = GameManager::Instance.Get()) g->CallLoadScene(GameManager::kHomeScene);
        });
    if (eng::ui::Button* hide = hideImagePanel.Get())
        hide->OnClick(eng::Ref<eng::Object>(this), [this] {
            // Forgets the awaited photo, so a decode that finishes after closing is not put into
            // the view.
            largeWanted_ = -1;
            if (InstaUI* view = ui.Get()) view->ImagePanelActive(0);
        });
}

void InstaManager::OnDestroy() {
    // -1 means no settler was added, which is the case in a world that is not deterministic.
    if (settler_ >= 0) world().Service<platform::MainThread>().RemoveSettler(settler_);
    settler_ = -1;
}

void InstaManager::ShowCounts() {
    if (eng::ui::Text* t = postTxt.Get()) t->text = std::to_string(posts_);
    if (eng::ui::Text* t = followersTxt.Get()) t->text = std::to_string(followers_);
}

void InstaManager::AddEmptyTiles() {
    eng::Node* grid = imageContent.Get();
    if (!grid || !img) return;
    // Real and empty tiles are counted together. Ten posts get five empties; if one post is later
    // dropped, 9 + 5 = 14 and one more empty is added.
    while (static_cast<int>(tiles_.size() + empties_.size()) < kMinTiles) {
        eng::Node& empty = world().Instantiate(*img, grid);
        empty.name = "emptyPost";
        empties_.emplace_back(&empty);
    }
}

void InstaManager::OnSelect(const InstaEvent& e) {
    InstaUI* view = ui.Get();
    if (!view) return;
    view->SetInforPost(e.spr, std::to_string(e.like), e.caption, e.imgPos.Get());
    view->ImagePanelActive(1);
    // Cleared before the checks, so an event without a usable photo does not leave the previous
    // post's photo awaited.
    largeWanted_ = -1;
    if (eng::Node* from = e.imgPos.Get())
        if (InstaImage* tile = from->Get<InstaImage>(); tile && tile->post >= 0)
            if (PhotoPath(folder_, tile->imgName)) {
                largeWanted_ = tile->post;
                // Width 0 asks for the photo unshrunk. The view shows the small copy, or nothing,
                // until TakePictures swaps this one in.
                decoder_->Want(LargeId(tile->post), tile->imgName, 0);
            }
}

// Finished pictures go in first, so a tile that has just jumped far out of view gives up its new
// picture in the same frame.
void InstaManager::LateUpdate() {
    TakePictures();
    FollowView();
}

/// Tiles within a screen of the view want their photos; those more than two screens away let go of them.
void InstaManager::FollowView() {
    eng::Node* grid = imageContent.Get();
    eng::Node* viewport = grid ? grid->parent() : nullptr;
    // With the grid hidden or detached nothing is asked for or released; the tiles keep what they
    // have.
    if (!viewport || !grid->activeInHierarchy()) return;
    const eng::ui::Rect view = eng::ui::Rt(*viewport).CanvasRect();
    const float screen = view.height();
    // From the bottom up: the decoder takes the latest request first, so the top rows come first.
    for (std::size_t i = tiles_.size(); i-- > 0;) {
        InstaImage* tile = tiles_[i].Get();
        if (!tile) continue;
        const eng::ui::Rect box = eng::ui::Rt(tile->node()).CanvasRect();
        // At most one of the two is positive, and both are negative or zero when the tile overlaps
        // the view. For a view from 0 to 1000, a tile starting at 1500 is 500 away and wants its
        // photo, one at 2500 is left as it is, and one at 3100 lets go. The band between one and
        // two screens stops small scrolls from loading and dropping the same photo over and over.
        const float above = box.min.y - view.max.y, below = view.min.y - box.max.y;
        const float away = std::max({above, below, 0.0f});
        if (away <= screen) {
            if (!tile->hasPicture() && !asked_[i]) {
                decoder_->Want(tile->post, tile->imgName, kThumbWidth);
                asked_[i] = 1;
            }
        } else if (away > 2 * screen) {
            // Forget removes only a waiting request. One already being decoded still delivers, and
            // the cleared flag makes TakePictures discard its picture.
            if (asked_[i]) decoder_->Forget(tile->post);
            asked_[i] = 0;
            if (tile->hasPicture()) tile->ShowPicture(nullptr);
        }
    }
}

void InstaManager::TakePictures() {
    for (PhotoDecoder::Result& r : decoder_->Take()) {
        if (r.id < 0) {
            InstaUI* view = ui.Get();
            // The player may have closed the view or opened another post since asking, so the
            // picture is used only if it is still the awaited one.
            if (r.picture && view && view->open() && LargeId(largeWanted_) == r.id)
                if (eng::ui::Image* large = view->imgSelected.Get()) {
                    large->sprite = PictureSprite(*r.picture);
                    large->color = glm::vec4(1);  // it opened blank when no small copy had come yet
                }
            continue;
        }
        // Searched by post, since tile indices shift when DropTile erases one.
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            InstaImage* tile = tiles_[i].Get();
            if (!tile || tile->post != r.id) continue;
            if (!r.picture) {
                DropTile(static_cast<int>(i));  // GetTexture has said why
            } else if (asked_[i]) {
                // Shown only while still asked for. If a tile was released and asked again during
                // a decode, the first result fills it and clears the flag, and the second is
                // ignored.
                tile->ShowPicture(PictureSprite(*r.picture));
                asked_[i] = 0;
            }
            // The loop must end here, as DropTile may have erased from the vector being walked.
            break;
        }
    }
}

/// A photo that turned out not to decode leaves the grid and the counts, as a missing one does.
void InstaManager::DropTile(int index) {
    const auto i = static_cast<std::size_t>(index);
    InstaImage* tile = tiles_[i].Get();
    // Takes back exactly what Followers added for this post; read before the tile is destroyed.
    followers_ -= tile ? tile->like / 5 : 0;
    if (tile) world().Destroy(tile->node());
    tiles_.erase(tiles_.begin() + index);
    // Erased at the same index as the tile, or every later flag would belong to the wrong tile.
    asked_.erase(asked_.begin() + index);
    posts_ = static_cast<int>(tiles_.size());
    ShowCounts();
    AddEmptyTiles();
}

// Waits only for requests already made. Tiles make theirs in LateUpdate, so a frame must have run
// before this has any tile photos to settle.
void InstaManager::SettlePictures() {
    decoder_->WaitIdle();
    TakePictures();
}
