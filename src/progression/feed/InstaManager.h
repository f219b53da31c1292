#pragma once
// The photo feed (scene 6): the player's won battles as a profile page. A tile per post whose photo is
// in the data folder, the count of posts, followers from the likes, the model's avatar, and a large view
// of a tapped post.
//
// Hundreds of photos stay light: a tile holds a small copy of its photo only while it is in view or
// near it, decoded on threads of their own; the large view decodes the one photo it shows. Pictures
// come in the frame they are done (a deterministic world waits for them at the frame's start).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "foundation/defs/AllModelData.h"
#include "progression/feed/PhotoDecoder.h"

namespace eng {
class Node;
struct Template;
namespace ui {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace eng

class InstaImage;
class InstaUI;
struct InstaEvent;
struct PostInfo;

/// A name the save may point a photo at: a file in the data folder itself, nothing that climbs out of
/// it or into another folder.
bool PlainFileName(const std::string& name);
/// The follower count: a fifth of each post's likes, rounded down post by post.
int Followers(const std::vector<int>& likes);
/// A picture as a sprite on a texture of its own, which goes when the last holder lets go of it.
std::shared_ptr<eng::ui::Sprite> PictureSprite(const eng::Image& picture);

class InstaManager : public eng::Component {
  public:
    static constexpr int kMinTiles = 15;
    /// The tiles' copies of their photos are at most this wide.
    static constexpr int kThumbWidth = 280;

    std::shared_ptr<const AllModelData> modelData;
    eng::Ref<InstaUI> ui;
    std::shared_ptr<const eng::Template> img;  // the tile, carrying an InstaImage
    eng::Ref<eng::Node> imageContent;
    eng::Ref<eng::ui::Button> exitScene;
    eng::Ref<eng::ui::Text> postTxt, followersTxt;
    eng::Ref<eng::ui::Image> avatarImg;
    eng::Ref<eng::ui::Button> hideImagePanel;
    eng::Ref<eng::ui::Image> avtImg;

    InstaManager();
    ~InstaManager() override;

    /// The photo file's path in the data folder, or nullopt (with the log line of a missing file) when
    /// the name is not a plain file name or there is no such file. Any thread.
    static std::optional<std::filesystem::path> PhotoPath(const std::filesystem::path& folder,
                                                          const std::string& fileName);
    /// Decodes the whole photo; nullopt (with the log line) when it is missing or does not decode. The
    /// decoder's threads read every photo through it.
    static std::optional<eng::Image> GetTexture(const std::filesystem::path& folder,
                                                const std::string& fileName);

    int posts() const { return posts_; }
    int followers() const { return followers_; }
    const std::vector<eng::Ref<InstaImage>>& tiles() const { return tiles_; }
    /// Returns once every photo asked for is decoded, and shows them (tests).
    void SettlePictures();

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnSelect(const InstaEvent& e);
    void AddEmptyTiles();
    void ShowCounts();
    void FollowView();
    void TakePictures();
    void DropTile(int index);

    std::shared_ptr<PhotoDecoder> decoder_;  // shared with the settler, which must not outlive it
    std::filesystem::path folder_;
    std::vector<eng::Ref<InstaImage>> tiles_;  // one a shown post
    std::vector<eng::Ref<eng::Node>> empties_;
    std::vector<char> asked_;  // by tile: its photo is being decoded
    int posts_ = 0, followers_ = 0;
    int largeWanted_ = -1;  // the post whose whole photo the large view waits for
    int settler_ = -1;
};
