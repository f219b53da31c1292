#pragma once
// DemoSceneItem: one button of the preview scene's lists. An item button keeps its item's key and puts it
// on when tapped; a material button (its `matBtn` shown) keeps a face or skin material instead.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Material;
class Node;
namespace ui {
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace eng

class DemoScene;

class DemoSceneItem : public eng::Component {
  public:
    eng::Ref<DemoScene> demoScene;
    eng::Ref<eng::ui::Image> itemImage;
    eng::Ref<eng::ui::Text> tmpName;
    eng::Ref<eng::Node> matBtn;  // shown for material buttons
    std::shared_ptr<eng::Material> mat;
    std::string itemPath;    // an item's asset key
    bool whatIsMat = false;  // true: a face material; false: a skin material

    /// An item button: shows the picture under `iconKey` (loaded by key) and `name`, and keeps `path`.
    void GetData(DemoScene& scene, const std::string& path, const std::string& iconKey,
                 const std::string& name);
    /// A material button: shows `icon` and `name`, keeps `material` and shows `matBtn`.
    void GetMatData(DemoScene& scene, std::shared_ptr<eng::Material> material,
                    std::shared_ptr<eng::ui::Sprite> icon, const std::string& name, bool isFace);

    void OnClickItem();
    void OnClickLoadMat();
};
