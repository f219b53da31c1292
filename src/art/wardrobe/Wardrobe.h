#pragma once
// The wardrobe: every clothing item, model skin and face the game names by asset key, made from the
// recipes in assets/wardrobe/. Adding an item is adding a recipe:
//
//     "Lumevia/Dresses/DressB02.prefab": {
//         "shape": "skaterDress", "tier": 1, "palette": "bubblegum", "fabric": {"pattern": "polka"},
//         "trims": [{"kind": "band", "at": 0.945}, {"kind": "bow", "at": 0.945, "size": 0.03}]}
//
// A shape (shapes/*.json) is the cut and says the item's category and the body zones it hides; a
// palette (palettes.json) its colours by slot; the fabric its pattern and finish (Fabric.h); trims are
// added to the shape's own. Shapes, palettes, fabrics and trims combine freely. Models (models.json)
// pick a skin tone, eyes, make-up and hair colour from the figure's looks.
//
// Looks are built on first use and kept by the world's Wardrobe service (World::Service<Wardrobe>());
// building one needs a current GL context (patterns and faces are textures). Main thread, but for
// Draft, which does the slow part of building an item anywhere.

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "art/wardrobe/Fabric.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

namespace eng {
class AnimatorController;
class Material;
class Mesh;
class Node;
class Texture;
class World;
}  // namespace eng

namespace art {

class FigureBody;

namespace figure {
class Library;
}

/// All the recipes, read once.
struct WardrobeBook {
    std::map<std::string, nlohmann::json> shapes;    ///< by shape name
    std::map<std::string, nlohmann::json> palettes;  ///< by palette name
    std::map<std::string, nlohmann::json> items;     ///< by asset key
    std::map<std::string, nlohmann::json> models;    ///< by owner word ("mia")
    std::map<std::string, std::string> keyOfName;    ///< item name to asset key

    static std::shared_ptr<const WardrobeBook> Load(const std::filesystem::path& dir);
    /// The game's own, from the asset folder; read on first use.
    static std::shared_ptr<const WardrobeBook> Default();
};

/// What an item looks like and is, as its template needs it.
struct ItemLook {
    std::string key;       ///< its asset key
    std::string name;      ///< the key's last part without ".prefab"
    std::string category;  ///< "FullDress", "Shirt", ... as the game's categories are named
    int tier = 0;
    int score = 2;
    std::vector<std::string> hides;  ///< body zones, by name
    /// Worn as a material of the body instead of as a mesh.
    std::shared_ptr<eng::Material> paint;

    struct Piece {
        std::string name;
        std::shared_ptr<eng::Mesh> mesh;
        std::shared_ptr<eng::Material> material;
        bool skinned = false;  ///< bound to the wearer's bones; else rigid in the holder's space
    };
    std::vector<Piece> pieces;
    std::int64_t triangles = 0;
};

/// An item's look with everything made that needs no graphics card: its meshes and its patterns'
/// tiles, painted. Made on any thread (Wardrobe::Draft); the main thread turns it into the look.
struct ItemDraft {
    std::unique_ptr<ItemLook> look;  ///< its pieces' meshes; materials to come
    wardrobe::Palette palette;
    std::optional<nlohmann::json> paint;  ///< the fabric of an item painted on the body
    struct Fabric {
        nlohmann::json fabric;
        std::string slot;
    };
    std::vector<Fabric> fabrics;  ///< by piece
    wardrobe::PaintedTiles tiles;
};

class Wardrobe {
  public:
    explicit Wardrobe(eng::World& world);
    ~Wardrobe();

    std::shared_ptr<const WardrobeBook> book;
    std::shared_ptr<const figure::Library> library;

    /// The item under an asset key, built the first time; nullptr for a key without a recipe. The
    /// wardrobe keeps the items used most lately and those still shared; the pointer stays good until a
    /// few dozen other items have been built.
    const ItemLook* Item(const std::string& key);
    /// The same item, kept for as long as the caller holds it.
    std::shared_ptr<const ItemLook> Share(const std::string& key);
    /// The slow part of building an item, for any thread (it reads only the recipes and the figure's
    /// library, so it may outlive the wardrobe while they live); nullptr for a key without a recipe.
    std::shared_ptr<ItemDraft> Draft(const std::string& key) const;
    static std::shared_ptr<ItemDraft> Draft(const WardrobeBook& book, const figure::Library& library,
                                            const std::string& key);
    /// Finishes a draft into the item's look and keeps it, unless the item was built meanwhile.
    const ItemLook* Adopt(std::shared_ptr<ItemDraft> draft);
    /// An item's name and category, read from its recipe without building it; nullopt for a key without
    /// a recipe. For lists that show many items.
    struct Summary {
        std::string name;
        std::string category;
    };
    std::optional<Summary> Describe(const std::string& key) const;
    /// Adds the item's meshes under `root` (skinned ones named for the figure's bones, so that a wearer
    /// can bind them).
    void Dress(eng::Node& root, const ItemLook& look) const;
    /// The bones skinned pieces are made for, in their order.
    const std::vector<std::string>& BoneNames() const { return boneNames_; }
    /// The state machine of worn items: the body's states and parameters, moving none of the body's
    /// bones, so that an item's animator follows the body's commands.
    std::shared_ptr<const eng::AnimatorController> ItemController();

    /// A model material: "Skin/<model>.mat", "Skin/<model>_bare.mat", "Face/<model>_skin.mat",
    /// "Face/<model>_eyes_open.mat" or "Face/<model>_eyes_closed.mat"; nullptr for other keys.
    /// `face`, when given, is the face's picture drawn beforehand (FacePicture) for an eyes key.
    std::shared_ptr<eng::Material> ModelMaterial(const std::string& key, const eng::Image* face = nullptr);
    /// The picture of a model's face for "Face/<model>_eyes_open.mat" or "..._eyes_closed.mat", for any
    /// thread (it reads only the recipes and the figure's library); empty for other keys.
    static eng::Image FacePicture(const WardrobeBook& book, const figure::Library& library,
                                  const std::string& key);
    /// An item's icon, rendered from the item: "Icon/Clothing/<item name>.png". Empty for a name without
    /// an item.
    std::optional<eng::Image> Icon(const std::string& key, int size = 256);
    /// The same icon left on the graphics card: the frame never waits for it to be drawn. nullptr for a
    /// name without an item.
    std::shared_ptr<eng::Texture> IconTexture(const std::string& key, int size = 256);

    /// Puts every shoe of the wardrobe into a figure, hidden, under a node "Shoes"; returns them by item
    /// name, in the book's order. A shoe is built and bound to her bones when it is first shown.
    std::vector<std::pair<std::string, eng::Node*>> AddShoes(FigureBody& figure);

  private:
    /// The item's shape: its named shape with the recipe's changes, on a hair style's base if it names one.
    static nlohmann::json ShapeOf(const WardrobeBook& book, const figure::Library& library,
                                  const nlohmann::json& recipe);
    /// A node at the world's top holding the icon's item (its first child), or nullptr.
    eng::Node* IconStage(const std::string& iconKey);

    eng::World& world_;
    /// Lets go of the items neither used lately nor shared, and the pattern tiles only they painted.
    void Trim();

    struct Kept {
        std::shared_ptr<ItemLook> look;
        std::uint64_t used = 0;  ///< when it was last asked for, in `uses_`
    };
    std::map<std::string, Kept> looks_;
    std::uint64_t uses_ = 0;
    // Model materials while anyone holds them: each model's face is a texture of its own, and a long game
    // meets many models.
    std::map<std::string, std::weak_ptr<eng::Material>> materials_;
    std::vector<std::string> boneNames_;
    std::vector<glm::mat4> inverseBind_;
    std::shared_ptr<const eng::AnimatorController> itemController_;
    wardrobe::TileCache tiles_;
};

/// The tier (0 drab to 3 showpiece) a recipe gives its item, 0 when it gives none.
int TierOf(const nlohmann::json& recipe);

}  // namespace art
