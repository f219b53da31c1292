#pragma once
// ModelUiItem: the tile of one model. Owned, a tap on the card selects her; locked, a tap on the lock
// previews her, and an ADS model has the ad button that unlocks her. A locked RUBY model has no pay
// button: she is won only by the random buy.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/AllModelData.h"

namespace eng::ui {
class Image;
class Text;
struct Sprite;
}  // namespace eng::ui
class CustomizeManager;

class ModelUiItem : public eng::Component {
  public:
    ModelData modelData;
    eng::Ref<CustomizeManager> customizeManager;
    eng::Ref<eng::ui::Image> modelImg;    // the model's picture
    eng::Ref<eng::ui::Image> modelBgImg;  // the background by pay type
    eng::Ref<eng::Node> uiSelected;       // the selection frame
    eng::Ref<eng::Node> uiSelectedIcon;   // the selected tick
    eng::Ref<eng::Node> imgLock;          // the lock, which previews her when tapped
    eng::Ref<eng::Node> btnUnlockAds;
    eng::Ref<eng::ui::Text> modelNameTmp;  // her name under her picture

    /// `img` is the key of her picture.
    void SpawnEvent(const ModelData& model, bool lock, bool selected, CustomizeManager& manager,
                    const std::string& img);
    void LoadBgImg(std::shared_ptr<eng::ui::Sprite> picture);
    void ModelSelected();
    void ModelUnSelected();
    void UnLockModel();
    void RandomSelected();
    void RandomUnSelected();
    void ShowDemo();
    void ShowDemoOff();

    void OnClickChangeModel();
    void OnClickViewDemo();
    void OnClickUnLockModelByAds();
};
