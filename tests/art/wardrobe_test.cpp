/*
 * Checks the wardrobe's data and the looks made from it. The first two tests work on the recipe
 * book, pattern tiles and a bare mesh; the others use the Wardrobe service of a GL world. An
 * item's key leads to a recipe, the recipe to a shape, and Item, or Draft followed by Adopt, turns
 * these into a look that is either painted on the body or made of mesh pieces. Pieces then go onto
 * a figure through AddShoes or Dress and must end up bound to that figure's bones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "art/figure/Figure.h"
#include "art/figure/FigureRecipe.h"
#include "art/wardrobe/Fabric.h"
#include "art/wardrobe/ShapeKit.h"
#include "art/wardrobe/Wardrobe.h"
#include "engine/core/World.h"
#include "engine/render/GlContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinBinding.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/GlWorld.h"

namespace art {
namespace {

nlohmann::json Data(const char* file) {
    std::ifstream in(std::string(LUMEVIA_ASSET_DIR) + "/data/" + file);
    return nlohmann::json::parse(in);
}

/// Every topic's item keys and every model's own, as the game's data names them.
std::set<std::string> KeysTheGameLoads() {
    // A set, because several topics and models may name the same item and one check of each key is
    // enough.
    std::set<std::string> keys;
    // The documents are held here: a range over a part of a temporary would outlive it.
    const nlohmann::json topics = Data("TopicData.json"), models = Data("AllModelData.json");
    for (auto& topic : topics["topics"])
        for (auto& step : topic["topicItem"])
            for (auto& key : step["itemPath"]) keys.insert(key.get<std::string>());
    for (auto& m : models["modelData"]) {
        keys.insert(m["shirtMat"].get<std::string>());
        keys.insert(m["skirtMat"].get<std::string>());
        // The data gives hair and shoes without an extension but shirts and skirts as whole keys,
        // so only these two need one added to match the book.
        keys.insert(m["hairPath"].get<std::string>() + ".prefab");
        keys.insert(m["shoePath"].get<std::string>() + ".prefab");
    }
    return keys;
}

TEST(WardrobeBook, EveryItemTheGameNamesHasARecipeOfAKnownShapeCategoryAndZones) {
    auto book = WardrobeBook::Default();
    const std::set<std::string> categories = {"FullDress", "Shirt", "Skirt", "Hair", "Glass",
                                              "Shoe",      "Hat",   "Neck",  "Wing", "Bag"};
    // Checked one way only: a recipe that the data never names is allowed.
    for (const std::string& key : KeysTheGameLoads())
        EXPECT_TRUE(book->items.count(key)) << key << " has no recipe";
    std::set<std::string> used;
    for (auto& [key, recipe] : book->items) {
        // value() falls back to an empty string where the field is missing, so a recipe without a
        // shape reaches the check below, which names its key, instead of throwing.
        auto shape = book->shapes.find(recipe.value("shape", std::string()));
        ASSERT_NE(shape, book->shapes.end()) << key;
        const std::string category = shape->second.value("category", std::string());
        EXPECT_TRUE(categories.count(category)) << key << ": " << category;
        used.insert(category);
        const bool painted = shape->second.value("kind", std::string()) == "painted";
        // Reads as an implication: if the shape is painted, it must be a shirt or a skirt. Other
        // categories have to bring pieces of their own.
        EXPECT_TRUE(!painted || category == "Shirt" || category == "Skirt") << key;
        for (auto& zone : figure::ArrayField(shape->second, "hides")) {
            // ZoneOf turns the zone's name into an index, which must lie in 0 .. kBodyZones - 1.
            const int z = figure::ZoneOf(zone.get<std::string>());
            EXPECT_TRUE(z >= 0 && z < figure::kBodyZones) << key << " hides " << zone;
        }
        if (recipe.contains("palette")) {
            EXPECT_TRUE(book->palettes.count(recipe["palette"])) << key;
        }
    }
    // Comparing whole sets also catches a category that has lost its last item, which the check of
    // each recipe cannot see.
    EXPECT_EQ(used, categories) << "every category has items";
    // Every model of the data has a look.
    const nlohmann::json models = Data("AllModelData.json");
    for (auto& m : models["modelData"]) {
        std::string skin = m["skinMat"];
        // Cuts the owner out of the skin key: in "Skin/amara.mat" the dot is at 10, so 10 - 5 = 5
        // characters from position 5 give "amara".
        const std::string owner = skin.substr(5, skin.find('.') - 5);
        EXPECT_TRUE(book->models.count(owner)) << owner;
    }
}

TEST(Fabric, PatternsAreDrawnInThePalettesColoursAndRepeatWhole) {
    const wardrobe::PatternColors colors{{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
    const eng::Image stripes = wardrobe::PatternTile("stripes", colors, 32);
    ASSERT_EQ(stripes.width, 32);
    bool red = false, blue = false;
    // One column read over the tile's full height must meet both stripe colours. The limits 230
    // and 25 leave some room for blending at the edges.
    for (int y = 0; y < 32; ++y) {
        const std::uint8_t* p = stripes.at(5, y);
        red |= p[0] > 230 && p[2] < 25;
        blue |= p[2] > 230 && p[0] < 25;
    }
    EXPECT_TRUE(red && blue);
    // An empty image means there is no pattern to lay on; an unknown name gives the same result as
    // a plain cloth.
    EXPECT_TRUE(wardrobe::PatternTile("solid", colors).empty());
    EXPECT_TRUE(wardrobe::PatternTile("no such pattern", colors).empty());

    // A ring of quads whose u runs 0..1 round it: the wrap-round quad is split so none spans the seam.
    eng::Mesh ring;
    const int n = 8;
    for (int i = 0; i < n; ++i)
        for (float y : {0.0f, 1.0f}) {
            // Vertex 2i is the lower and 2i + 1 the upper one at step i, and both share the same
            // u.
            ring.positions.emplace_back(std::cos(i * 6.283f / n), y, std::sin(i * 6.283f / n));
            ring.uvs.emplace_back(static_cast<float>(i) / n, y);
        }
    ring.submeshes.resize(1);
    for (int i = 0; i < n; ++i) {
        // The modulo closes the ring: for i = 7 the quad joins vertices 14 and 15 (u 0.875) to 0
        // and 1 (u 0), so it would run backwards over almost the whole texture.
        const std::uint32_t a = 2 * i, b = 2 * i + 1, c = 2 * ((i + 1) % n), d = c + 1;
        ring.submeshes[0].insert(ring.submeshes[0].end(), {a, b, c, b, d, c});
    }
    wardrobe::kit::FixUvSeams(ring);
    for (std::size_t t = 0; t < ring.submeshes[0].size(); t += 3) {
        float lo = 9, hi = -9;
        for (int k = 0; k < 3; ++k) {
            lo = std::min(lo, ring.uvs[ring.submeshes[0][t + k]].x);
            hi = std::max(hi, ring.uvs[ring.submeshes[0][t + k]].x);
        }
        // Before the split the closing triangles span 0.875 in u, the others 0.125; half a turn
        // tells the two apart.
        EXPECT_LE(hi - lo, 0.5f);
    }
    // A vertex added at the seam needs both a position and a uv, or later indices would read the
    // wrong uv.
    EXPECT_EQ(ring.positions.size(), ring.uvs.size());
    // More than the 16 original vertices proves that the seam was split by adding some, not by
    // moving shared ones, which would have spoilt the neighbouring quad.
    EXPECT_GT(ring.positions.size(), static_cast<std::size_t>(2 * n));
}

class WardrobeTest : public GlWorldTest {
  protected:
    // Fetched from the fixture's world on each call, so a look kept by one call is found again by
    // the next within a test.
    Wardrobe& wardrobe() { return world->Service<Wardrobe>(); }
};

TEST_F(WardrobeTest, EveryItemBuildsWithinItsBudgetOnTheFiguresBones) {
    // Triangles an item may take, by category: a dressed figure stays light enough to draw two.
    const std::map<std::string, std::int64_t> budget = {
        {"FullDress", 9000}, {"Shirt", 6500}, {"Skirt", 6000}, {"Hair", 8500}, {"Glass", 2200},
        {"Shoe", 6000},      {"Hat", 2600},   {"Neck", 2600},  {"Wing", 1500}, {"Bag", 2200}};
    const std::size_t bones = wardrobe().BoneNames().size();
    ASSERT_GT(bones, 20u);
    for (auto& [key, recipe] : wardrobe().book->items) {
        const ItemLook* look = wardrobe().Item(key);
        ASSERT_NE(look, nullptr) << key;
        // The look is named after the last part of the key. The 8 stands for the slash and
        // ".prefab": "Lumevia/Dresses/DressB02.prefab" has 31 characters and its last slash at 15,
        // which leaves 31 - 15 - 8 = 8 for "DressB02".
        EXPECT_EQ(look->name, key.substr(key.rfind('/') + 1, key.size() - key.rfind('/') - 8));
        // A painted look has no mesh, so the budget and bone checks do not apply to it.
        if (look->paint) {
            EXPECT_TRUE(look->pieces.empty()) << key;
            continue;
        }
        EXPECT_FALSE(look->pieces.empty()) << key;
        // at() throws for a category without an entry, so a new category needs a budget here too.
        EXPECT_LE(look->triangles, budget.at(look->category)) << key;
        for (const ItemLook::Piece& p : look->pieces) {
            ASSERT_TRUE(p.mesh && p.material) << key;
            // Validate returns the text of what is wrong, empty when the mesh is in order.
            EXPECT_TRUE(p.mesh->Validate().empty()) << key << ": " << p.mesh->Validate();
            // Hung clothes, hair and shoes bend with the body; glasses, hats and bags ride a holder.
            const bool rigidKind = look->category == "Glass" || look->category == "Hat" ||
                                   look->category == "Neck" || look->category == "Wing" ||
                                   look->category == "Bag";
            EXPECT_EQ(p.skinned, !rigidKind) << key;
            for (auto& b : p.mesh->boneIndices)
                for (int k = 0; k < 4; ++k) ASSERT_LT(b[k], bones) << key;
        }
    }
    EXPECT_EQ(wardrobe().Item("Lumevia/Dresses/none_0_nothing.prefab"), nullptr);
}

TEST_F(WardrobeTest, AnItemDraftedOnAnotherThreadIsFinishedIntoTheSameLook) {
    auto draftElsewhere = [this](const std::string& key) {
        std::shared_ptr<ItemDraft> draft;
        // Joined within the same statement, so the draft is complete before it is returned and
        // this thread leaves the wardrobe alone meanwhile.
        std::thread([&] { draft = Wardrobe::Draft(*wardrobe().book, *wardrobe().library, key); }).join();
        return draft;
    };
    const std::string dress = "Lumevia/Dresses/DressB02.prefab";
    auto draft = draftElsewhere(dress);
    ASSERT_TRUE(draft);
    EXPECT_FALSE(draft->tiles.empty()) << "its polka dots are painted ahead";
    // The draft holds painted tiles; the materials with their textures are looked at only after
    // Adopt, which runs on the test's own thread.
    const ItemLook* look = wardrobe().Adopt(draft);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(wardrobe().Item(dress), look) << "kept";
    // The same pointer must come back, since a figure may already be wearing pieces of the first
    // look.
    EXPECT_EQ(wardrobe().Adopt(draftElsewhere(dress)), look) << "a second draft changes nothing";
    ASSERT_FALSE(look->pieces.empty());
    int patterned = 0;
    for (const ItemLook::Piece& p : look->pieces) {
        ASSERT_TRUE(p.mesh && p.material) << p.name;
        // Adds 1 for each piece with a texture. Plain pieces are allowed, but at least one must
        // carry the pattern.
        patterned += p.material->texture != nullptr;
    }
    EXPECT_GT(patterned, 0);

    const ItemLook* tee = wardrobe().Adopt(draftElsewhere("Lumevia/Shirts/mia_0_basicTee.prefab"));
    ASSERT_NE(tee, nullptr);
    EXPECT_TRUE(tee->paint) << "painted on the body";
    EXPECT_EQ(draftElsewhere("Lumevia/Dresses/none_0_nothing.prefab"), nullptr);
}

TEST_F(WardrobeTest, ModelsGetTheirSkinAndAFaceWithOpenAndClosedEyes) {
    auto skin = wardrobe().ModelMaterial("Skin/amara.mat");
    auto bare = wardrobe().ModelMaterial("Skin/amara_bare.mat");
    auto open = wardrobe().ModelMaterial("Face/amara_eyes_open.mat");
    auto closed = wardrobe().ModelMaterial("Face/amara_eyes_closed.mat");
    auto face = wardrobe().ModelMaterial("Face/amara_skin.mat");
    ASSERT_TRUE(skin && bare && open && closed && face);
    // The bare and the full skin share one colour, so swapping them does not change her tone.
    EXPECT_EQ(skin->color, bare->color);
    EXPECT_LT(skin->color.r, 0.5f) << "Amara's skin is dark";
    EXPECT_GT(wardrobe().ModelMaterial("Skin/lulu.mat")->color.r, 0.9f) << "Lulu's is light";
    ASSERT_TRUE(open->texture && closed->texture);
    // If open and closed eyes shared a texture, a blink would not be seen.
    EXPECT_NE(open->texture, closed->texture);
    EXPECT_TRUE(open->textureDecal);
    EXPECT_GT(face->faceBend, 0);
    EXPECT_EQ(wardrobe().ModelMaterial("Skin/nobody.mat"), nullptr);
    EXPECT_EQ(wardrobe().ModelMaterial("Other/amara.mat"), nullptr);
    EXPECT_EQ(wardrobe().ModelMaterial("Face/amara_eyes_sideways.mat"), nullptr);
}

TEST_F(WardrobeTest, AnItemsIconIsRenderedFromTheItemOnAClearBackground) {
    // The icon's path carries only the item's name, without the folder of its key. The four names
    // cover hung and painted clothes as well as shoes.
    for (const char* name : {"DressB04", "BandB02", "mia_0_basicTee", "ShoesB15"}) {
        auto icon = wardrobe().Icon(std::string("Icon/Clothing/") + name + ".png", 64);
        ASSERT_TRUE(icon) << name;
        ASSERT_EQ(icon->width, 64);
        EXPECT_EQ(icon->at(0, 0)[3], 0) << name << ": the corners are clear";
        int opaque = 0;
        // Counts fully opaque pixels only, so soft edges are left out.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) opaque += icon->at(x, y)[3] == 255;
        // Of 4096 pixels more than 204 and fewer than 3686 must be opaque: the item is neither a
        // speck nor cut off by the frame.
        EXPECT_GT(opaque, 64 * 64 / 20) << name << " fills a good part of its icon";
        EXPECT_LT(opaque, 64 * 64 * 9 / 10) << name;
    }
    EXPECT_FALSE(wardrobe().Icon("Icon/Clothing/nothing_0_none.png"));
    EXPECT_FALSE(wardrobe().Icon("Model/mia_tile.png"));
    // The icon's stage is gone afterwards.
    EXPECT_EQ(world->scenes().active()->root().FindDeep("icon stage"), nullptr);
}

TEST_F(WardrobeTest, EveryShoeIsBuiltIntoTheFigureHiddenAndBoundToItsBones) {
    eng::Node& stage = world->CreateNode("stage");
    eng::Node& figure = BuildFigure(stage, {});
    auto& body = *figure.Get<FigureBody>();
    const auto shoes = wardrobe().AddShoes(body);
    int recipes = 0;
    for (auto& [key, recipe] : wardrobe().book->items)
        recipes += wardrobe().book->shapes.at(recipe["shape"]).value("category", std::string()) == "Shoe";
    ASSERT_EQ(static_cast<int>(shoes.size()), recipes);
    for (auto& [name, node] : shoes) {
        EXPECT_FALSE(node->activeSelf()) << name;
        EXPECT_FALSE(node->IsChildOf(*body.Holder("Shoe"))) << "putting on a shoe clears the shoe holder";
        // The node starts empty and gets its pieces when first shown, so shoes she never wears
        // cost no meshes.
        EXPECT_EQ(node->childCount(), 0u) << name << " is built before it is worn";
    }
    // Shown, a shoe is built on her bones; shown again, it is not built twice.
    eng::Node& worn = *shoes.front().second;
    for (int i = 0; i < 2; ++i) {
        worn.SetActive(true);
        worn.SetActive(false);
    }
    // The shoe is hidden again by now, so the search has to include inactive nodes.
    const auto pieces = worn.GetAllInChildren<eng::SkinnedMeshRenderer>(true);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.size(),
              wardrobe().Item(wardrobe().book->keyOfName.at(shoes.front().first))->pieces.size());
    for (auto* r : pieces) {
        // A piece carries the figure's whole bone list in the same order, because its vertices
        // index into that list.
        ASSERT_EQ(r->bones.size(), body.bones.size());
        EXPECT_EQ(r->bones[0].Get(), body.bones[0].Get());
    }

    // A hung item's pieces name their bones, so a wearer binds them to hers.
    eng::Node& item = world->CreateNode("item");
    wardrobe().Dress(item, *wardrobe().Item("Lumevia/Hairstyles/HairB02.prefab"));
    // BindSkins returns how many skins it bound; this hairstyle has one piece.
    ASSERT_EQ(eng::BindSkins(item, figure), 1);
    auto* hair = item.GetInChildren<eng::SkinnedMeshRenderer>();
    ASSERT_EQ(hair->bones.size(), body.bones.size());
    // Looking the head up by its index in the library proves that the order of the bones survived,
    // not just their number.
    EXPECT_EQ(hair->bones[static_cast<std::size_t>(body.library->body.Bone("Head"))].Get(),
              body.Bone("Head"));
}

}  // namespace
}  // namespace art
