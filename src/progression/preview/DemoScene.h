#pragma once
// DemoScene: the preview scene's controller. The model can be shown in any clothing item, skin, face,
// model and animation: lists of item buttons made from item templates, a skin list, text fields that pick
// an item, a material or a model by name or number, animation buttons, and two sliding panels. It saves
// nothing and reads no saved state.
//
// The item lists hold template nodes: inactive nodes carrying an `Item`, read like the templates they
// were made from (name, category, icon). What goes on the model is always loaded again by key.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/defs/AllModelData.h"

namespace eng {
class Material;
class Node;
class SkinnedMeshRenderer;
struct Template;
namespace ui {
class Button;
class InputField;
struct Sprite;
}  // namespace ui
}  // namespace eng

class CharacterManager;
class Player;

class DemoScene : public eng::Component {
  public:
    /// The number of item lists (0 to 8) and of all lists, the skin list being the last.
    static constexpr int kItemLists = 9;
    static constexpr int kLists = 10;

    std::vector<eng::Ref<eng::Node>> allItems;                // searched by name
    std::vector<std::shared_ptr<eng::Material>> allMatItems;  // searched by name
    // The item lists, shown in lists 0 to 8 in this order.
    std::vector<eng::Ref<eng::Node>> dress, shirt, skirt, hat, wing, glass, hair, shoe, neck;
    std::vector<std::shared_ptr<eng::Material>> faceMat;
    std::vector<std::shared_ptr<eng::ui::Sprite>> faceIcon;
    std::vector<std::string> faceName;
    // The skin list, shown in list 9.
    std::vector<std::shared_ptr<eng::Material>> skinMat;
    std::vector<std::shared_ptr<eng::ui::Sprite>> skinIcon;
    std::vector<std::string> skinName;
    /// A list button carrying a DemoSceneItem.
    std::shared_ptr<const eng::Template> itemPrefab;
    std::vector<eng::Ref<eng::Node>> itemContent;   // where each list's buttons go, by list number
    std::vector<eng::Ref<eng::Node>> itemUIHolder;  // the list pages; one shows at a time
    eng::Ref<Player> player;
    eng::Ref<eng::SkinnedMeshRenderer> playerFace;
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> playerSkin;
    eng::Ref<eng::Node> inputTmp;            // with a text field: the model number
    eng::Ref<eng::Node> idleAnimIndex;       // with a text field: the idle pose played after equipping
    eng::Ref<eng::ui::InputField> tmpInput;  // the name the three searches look for
    eng::Ref<eng::ui::Button> btnControlItemTab;
    eng::Ref<eng::ui::Button> btnReset;
    eng::Ref<eng::Node> animTab, itemTab;
    /// Where each panel slides next: true, away; false, back.
    bool animTabState = true;
    bool itemTabState = true;
    std::shared_ptr<const AllModelData> allModelData;
    eng::Ref<CharacterManager> characterManager;

    /// Local x of each panel when slid away, and how long a slide takes.
    static constexpr float kAnimTabAway = 300;
    static constexpr float kItemTabAway = -350;
    static constexpr float kSlideSeconds = 0.5f;
    /// After an animation button: when the state plays, and when the panel comes back (real time).
    static constexpr double kAnimPlayDelay = 0.75;
    static constexpr double kAnimPanelBack = 2.5;

    // Bound to the scene's controls.
    /// Shows the page the dropdown on `dropdown` has chosen.
    void OnChangeItem(eng::Node& dropdown);
    void OnClickChangeModel();
    void EquipItemByName();
    void EquipSkin();
    void EquipEmotion();
    void OnShowHideAnimTab();
    void OnShowHideItemTab();
    void ResetAll();

    // Called by the list and animation buttons.
    /// Puts on the item under `itemPath`, then plays the idle pose of `idleAnimIndex`.
    void ClickedItem(const std::string& itemPath);
    /// A face material (whatIsMat true) goes on the face, a skin material on every skin mesh.
    void ClickLoatMat(const std::shared_ptr<eng::Material>& mat, bool whatIsMat);
    /// Slides the animation panel away, plays the state `animName` of kind `anim` ("Win", "Idle",
    /// "Walk" or "Dance") a moment later, and brings the panel back.
    void PlayAnim(std::string animName, std::string anim);
    void EquipModel(int index);

    /// The item list `list` (0 to 8), in the order its buttons show.
    const std::vector<eng::Ref<eng::Node>>& ItemList(int list) const;

  protected:
    void Start() override;

  private:
    void LoadItem();
    void LoadMat();
    void ShowPage(int page);
    eng::Node* NewButton(int list);
};

/// What a number field asks for: 0 when empty, its value when it is a whole decimal number (an optional
/// sign, then digits, within int), nothing otherwise.
std::optional<int> FieldNumber(std::string_view text);

/// The asset key of an item template: its category's folder, "/", its name and ".prefab".
std::string DemoItemKey(const eng::Node& itemTemplate);
