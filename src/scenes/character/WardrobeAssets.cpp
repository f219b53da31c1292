#include "scenes/character/WardrobeAssets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "art/figure/FigureRecipe.h"
#include "art/wardrobe/IconStage.h"
#include "art/wardrobe/Wardrobe.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/Item.h"
#include "scenes/Scenes.h"

namespace scenes {

WhatIsItem CategoryOf(const std::string& name) {
    static constexpr std::array<const char*, EnumSize(WhatIsItem{})> kNames = {
        "FullDress", "Shirt", "Skirt", "Hair", "Glass", "Shoe", "Hat", "Neck", "Wing", "Effect", "Bag"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<WhatIsItem>(i);
    return WhatIsItem::Hair;
}

int InterfaceIconSize(eng::World& world) {
    constexpr float kFullSide = 256;
    const float pixelsPerUnit = world.Service<eng::ui::UiSystem>().sprites().resolution();
    return std::clamp(static_cast<int>(std::lround(kFullSide * pixelsPerUnit)), 64, 256);
}

namespace {

/// The side of an icon drawn for a list, in pixels.
constexpr int kListIcon = 192;

std::shared_ptr<eng::Template> ItemTemplate(art::Wardrobe& wardrobe, const std::string& key) {
    // The template holds its item: the wardrobe lets go of items no one holds.
    std::shared_ptr<const art::ItemLook> look = wardrobe.Share(key);
    if (!look) return nullptr;
    auto t = std::make_shared<eng::Template>();
    t->name = look->name;
    std::weak_ptr<eng::Template> self = t;
    art::Wardrobe* w = &wardrobe;
    t->build = [w, look, self](eng::Node& root) {
        root.name = look->name;
        Item& item = root.Add<Item>();
        item._whatIsItem = CategoryOf(look->category);
        item.itemName = look->name;
        item.sessionScore = look->score;
        item.iconImg = "Icon/Clothing/" + look->name + ".png";
        item.equipByMaterial = look->paint != nullptr;
        item.material = look->paint;
        if (look->paint) item.mat = look->key;
        for (const std::string& zone : look->hides)
            if (const int z = art::figure::ZoneOf(zone); z >= 0 && z < art::figure::kBodyZones)
                item.whereInvisibles.push_back(static_cast<WhereInvisible>(z));
        item.useInvisible = !item.whereInvisibles.empty();
        item.prefab = self.lock();
        // Shoes are built into the body: their template is only the Item that names them.
        if (item._whatIsItem == WhatIsItem::Shoe || look->paint) return;
        root.Add<eng::Animator>().SetController(w->ItemController());
        w->Dress(root, *look);
    };
    return t;
}

/// The item an icon shows, drafted on a worker so that the main thread only finishes and draws it; no
/// draft when the item has no recipe (the icon then comes out empty, as it would without one).
struct IconItem {
    std::shared_ptr<art::ItemDraft> draft;
};

std::function<std::shared_ptr<IconItem>()> DraftIconItem(const art::Wardrobe& wardrobe,
                                                         const std::string& iconKey) {
    constexpr std::string_view kPrefix = "Icon/Clothing/", kSuffix = ".png";
    std::string itemKey;
    if (iconKey.starts_with(kPrefix) && iconKey.ends_with(kSuffix)) {
        const std::string name =
            iconKey.substr(kPrefix.size(), iconKey.size() - kPrefix.size() - kSuffix.size());
        if (auto k = wardrobe.book->keyOfName.find(name); k != wardrobe.book->keyOfName.end())
            itemKey = k->second;
    }
    return [book = wardrobe.book, library = wardrobe.library, itemKey] {
        auto item = std::make_shared<IconItem>();
        if (!itemKey.empty()) item->draft = art::Wardrobe::Draft(*book, *library, itemKey);
        return item;
    };
}

}  // namespace

void ProvideWardrobe(eng::World& world) {
    auto& store = world.Service<eng::AssetStore>();
    art::Wardrobe* wardrobe = &world.Service<art::Wardrobe>();
    // The icons' shaders are made while the home scene first activates, a frame that may take long,
    // rather than by the first icon of a surface not drawn before (a stop's choices, a goal's pieces).
    auto warmUp = std::make_shared<eng::SubscriptionId>();
    *warmUp = world.scenes().sceneLoaded.Subscribe({}, [&world, warmUp](eng::Scene& scene) {
        if (scene.buildIndex() != kHomeScene) return;
        world.scenes().sceneLoaded.Unsubscribe(*warmUp);
        art::PrepareIconShaders(world);
    });
    store.AddResolver([&world, wardrobe](const std::string& key, eng::AssetStore& s) {
        if (wardrobe->book->items.count(key)) {
            // Drafted on a worker (holding the recipes and the library itself, as the wardrobe may go before
            // the worker ends); the main thread only finishes the item and makes its template.
            s.Provide<eng::Template, art::ItemDraft>(
                key,
                [book = wardrobe->book, library = wardrobe->library, key] {
                    return art::Wardrobe::Draft(*book, *library, key);
                },
                [wardrobe, key](std::shared_ptr<art::ItemDraft> draft) {
                    wardrobe->Adopt(std::move(draft));
                    return ItemTemplate(*wardrobe, key);
                });
        } else if (key.starts_with("ItemDraft/")) {
            // The slow part of building an item, on a worker: the main thread then only finishes it.
            const std::string item = key.substr(std::string_view("ItemDraft/").size());
            // It holds the recipes and the library itself: the wardrobe may go before the worker ends.
            s.Provide<art::ItemDraft>(
                key,
                [book = wardrobe->book, library = wardrobe->library, item] {
                    return art::Wardrobe::Draft(*book, *library, item);
                },
                eng::Work::Worker);
        } else if (key.starts_with("IconTexture/Clothing/")) {
            // The icon left on the graphics card, for screens that show many: nothing waits for it.
            const std::string icon = "Icon/" + key.substr(std::string_view("IconTexture/").size());
            // Its item is most often built already (the dress room drafts it first, a stop has just put it
            // in its slot).
            s.Provide<eng::Texture>(
                key, [wardrobe, icon] { return wardrobe->IconTexture(icon, kListIcon); }, eng::Work::Main,
                eng::Cost::Heavy);
        } else if (key.starts_with("Icon/Clothing/")) {
            // Screens that show an icon or two (rewards, the crown stop): its item is seldom built yet. A
            // heavy finish, so that a stop's choices or a panel of goals spreads over a few frames.
            s.Provide<eng::Image, IconItem>(
                key, DraftIconItem(*wardrobe, key),
                [&world, wardrobe, key](std::shared_ptr<IconItem> item) -> std::shared_ptr<eng::Image> {
                    wardrobe->Adopt(std::move(item->draft));
                    auto icon = wardrobe->Icon(key, InterfaceIconSize(world));
                    return icon ? std::make_shared<eng::Image>(std::move(*icon)) : nullptr;
                },
                eng::Cost::Heavy);
        } else if (key.starts_with("Face/") && key.find("_eyes_") != std::string::npos) {
            // A face's picture is drawn on a worker; the main thread only hands it to the graphics card.
            s.Provide<eng::Material, eng::Image>(
                key,
                [book = wardrobe->book, library = wardrobe->library, key] {
                    return std::make_shared<eng::Image>(art::Wardrobe::FacePicture(*book, *library, key));
                },
                [wardrobe, key](std::shared_ptr<eng::Image> face) {
                    return wardrobe->ModelMaterial(key, face.get());
                });
        } else if (key.starts_with("Skin/") || key.starts_with("Face/")) {
            s.Provide<eng::Material>(key, [wardrobe, key] { return wardrobe->ModelMaterial(key); });
        }
    });
}

}  // namespace scenes
