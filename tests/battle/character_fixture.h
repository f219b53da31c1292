/*
 * Each test gets its own world over a temporary folder, with an empty scene, a GameManager holding
 * a fresh finisher table, and two models. The Provide functions register factories in the asset
 * store under string keys, and a model is a set of such keys kept in a map. Figure builds the node
 * tree and fills the character's fields by hand. After that a test acts on the character, steps
 * the world through Frames or Run, and reads the result back with the static helpers.
 */
#pragma once
// A small dressable figure for the character tests: nodes named as the real figure's, zone meshes without
// geometry, holders for every category, three built-in shoes, and a store that serves test items,
// materials and a model by key.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/character/Bot2.h"
#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "foundation/flow/GameManager.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"
#include "support/TempFolder.h"

namespace chartest {

/// The state machine of the body and of every item: the states and parameters the characters use.
inline std::shared_ptr<eng::AnimatorController> Controller() {
    auto c = std::make_shared<eng::AnimatorController>();
    c->AddParameter("Speed", eng::AnimatorParameterType::Float, 1);
    for (const char* trigger :
         {"WinTrigger", "LoseTrigger", "WinDanceTrigger", "CuteTrigger", "DanceTrigger", "CatWalk 0"})
        c->AddParameter(trigger, eng::AnimatorParameterType::Trigger);
    // These flags share their names with states below, but no transition joins the two here. Read
    // GetBool for what was asked of an animator, and currentStateName for what it plays.
    for (const char* flag : {"Idle 1", "Idle 2", "Win Dance 0", "Win 0", "Win 1", "Lose 0", "Lose 1"})
        c->AddParameter(flag, eng::AnimatorParameterType::Bool);
    for (const char* state :
         {"Idle 1", "Idle 0", "Idle 2", "CatWalk 0", "Win 0", "Win 1", "Lose 0", "Lose 1", "Win Dance 0"}) {
        auto clip = std::make_shared<eng::AnimationClip>(state, 1.0f, true);
        c->AddState(state, clip);
    }
    return c;
}

// Callers fill this by position, as in {Shirt, true}, so the order of the fields matters. The
// defaults give an animated hair item that hides no zone.
struct ItemSpec {
    WhatIsItem category = WhatIsItem::Hair;
    bool byMaterial = false;
    std::vector<WhereInvisible> hides;
    bool animated = true;
};

/// Materials by name, so a test can tell which one a mesh shows.
inline std::shared_ptr<eng::Material> Named(const std::string& name) {
    auto m = std::make_shared<eng::Material>();
    m->name = name;
    return m;
}

class CharacterTest : public ::testing::Test {
  protected:
    CharacterTest() : world({.seed = 3, .dataDir = folder.path()}) {
        LoadEmptyScene(world);
        game = &world.CreateNode("game").Add<GameManager>();
        auto table = std::make_shared<AnimUsing>();
        game->animUsings = table;
        // A plain pointer into the table that the GameManager holds. Tests edit finishers through
        // it, so it must not be used once game->animUsings is replaced.
        finishers = table.get();
        ProvideModel("Mia");
        ProvideModel("Kiko");
    }

    eng::AssetStore& store() { return world.Service<eng::AssetStore>(); }

    /// Serves an item template under "<folder>/<name>.prefab"; returns the key.
    std::string ProvideItem(const std::string& name, ItemSpec spec,
                            const std::string& folder = "Lumevia/Test") {
        const std::string key = folder + "/" + name + ".prefab";
        auto material = Named(name);
        auto t = std::make_shared<eng::Template>();
        // The build function is stored inside the template, so capturing the shared pointer there
        // would make the template own itself and never be freed. The store's factory below holds
        // the strong reference.
        std::weak_ptr<eng::Template> self = t;
        t->name = name;
        t->build = [name, spec, material, self](eng::Node& root) {
            root.name = name;
            Item& item = root.Add<Item>();
            item._whatIsItem = spec.category;
            item.itemName = name;
            item.equipByMaterial = spec.byMaterial;
            item.material = spec.byMaterial ? material : nullptr;
            item.useInvisible = !spec.hides.empty();
            item.whereInvisibles = spec.hides;
            item.prefab = self.lock();
            if (spec.animated && !spec.byMaterial) root.Add<eng::Animator>().SetController(Controller());
        };
        store().Provide<eng::Template>(key, [t] { return t; });
        return key;
    }

    void ProvideMaterial(const std::string& key) {
        store().Provide<eng::Material>(key, [key] { return Named(key); });
    }

    /// A model whose own clothes are painted on and whose shoe is one the body has.
    void ProvideModel(const std::string& name) {
        ModelData m;
        m.modelName = name;
        m.skinMat = "Skin/" + name + ".mat";
        m.skinMatNoUnterwear = "Skin/" + name + "_bare.mat";
        m.skinFace = "Face/" + name + "_skin.mat";
        m.emotionMat = "Face/" + name + "_open.mat";
        m.emotionMatClose = "Face/" + name + "_closed.mat";
        for (const std::string* k :
             {&m.skinMat, &m.skinMatNoUnterwear, &m.skinFace, &m.emotionMat, &m.emotionMatClose})
            ProvideMaterial(*k);
        m.shirtMat = ProvideItem(name + "_tee", {WhatIsItem::Shirt, true});
        m.skirtMat = ProvideItem(name + "_skirt", {WhatIsItem::Skirt, true});
        m.hairPath = ProvideItem(name + "_hair", {WhatIsItem::Hair});
        // Cuts the seven characters of ".prefab", so ".../Mia_hair.prefab" becomes ".../Mia_hair".
        // The item stays registered under the full key, so whoever loads it must put the ending
        // back.
        m.hairPath.resize(m.hairPath.size() - 7);  // stored without ".prefab"
        m.shoePath = ProvideItem(name + "_shoes", {WhatIsItem::Shoe});
        m.shoePath.resize(m.shoePath.size() - 7);
        models[name] = m;
    }

    /// Builds a figure carrying a T (Character, Player or Bot2).
    template <class T>
    T& Figure(const std::string& name = "Model") {
        // Stays open until the function returns, so it spans the adding of components and the
        // wiring of their fields.
        eng::World::BuildScope scope(world);
        eng::Node& root = world.CreateNode(name);
        eng::Node& render = root.AddChild("characterRender");
        eng::Node& body = render.AddChild("body");
        auto& animator = body.Add<eng::Animator>();
        animator.SetController(Controller());
        T& c = root.Add<T>();
        c.anim = &animator;
        c.characterRender = &render;
        for (int i = 0; i < EnumSize(WhatIsItem{}); ++i) {
            const auto category = static_cast<WhatIsItem>(i);
            c.itemsHolder[category] = &body.AddChild("holder" + std::to_string(i));
        }
        eng::Node& zones = body.AddChild("zones");
        for (int i = 0; i < EnumSize(WhereInvisible{}); ++i) {
            auto& mesh = zones.AddChild("zone" + std::to_string(i)).Add<eng::SkinnedMeshRenderer>();
            c.clothMeshDictionary[static_cast<WhereInvisible>(i)] = &mesh;
        }
        // These lists point at the same meshes as the zone dictionary, so hiding a zone and
        // changing a garment's material act on one renderer.
        c.shirtsMest = {c.clothMeshDictionary[WhereInvisible::Shirt_Body]};
        c.skirtsMest = {c.clothMeshDictionary[WhereInvisible::Skirt_Body]};
        c.skinMest = {c.clothMeshDictionary[WhereInvisible::Main_Body]};
        c.face = &body.AddChild("face").Add<eng::SkinnedMeshRenderer>();
        c.faceSkin = &body.AddChild("faceSkin").Add<eng::SkinnedMeshRenderer>();
        for (const char* shoe : {"Mia_shoes", "Kiko_shoes", "glassSlippers"}) {
            eng::Node& n = body.AddChild(shoe);
            // The list is still empty for the first shoe alone, so Mia_shoes starts on and the
            // other two off. This works because the shoe is added to the list after the call.
            n.SetActive(c.shoeList.empty());
            c.shoeList.emplace_back(shoe, &n);
        }
        c.petHolder = &render.AddChild("petHolder");
        c.endGameCameraHolder = &render.AddChild("endGameCameraHolder");
        c.effectHolders[EffectHolder::HAND] = &body.AddChild("hand");
        c.uiLastGame = &root.AddChild("uiLastGame");
        c.characterName = &root.AddChild("characterName");
        c.catwalkAnimName = "CatWalk 0";
        c.idleAnimName = "Idle 1";
        c.danceAnimName = "Win Dance 0";
        return c;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    /// Runs frames until `seconds` of game time have passed.
    void Run(double seconds) {
        // The tiny margin keeps rounding in the summed frame times from costing an extra step. The
        // run can still overshoot by up to a frame. Game time stands still at time scale zero, so
        // this loop would not end there; wait on unscaledTime instead.
        const double until = world.clock().time() + seconds;
        while (world.clock().time() < until - 1e-9) world.Step(1.0f / 60.0f);
    }

    static eng::Node& Holder(Character& c, WhatIsItem category) { return *c.itemsHolder.at(category); }
    static std::vector<std::string> Hung(Character& c, WhatIsItem category) {
        std::vector<std::string> names;
        for (const auto& child : Holder(c, category).children()) names.push_back(child->name);
        return names;
    }
    static bool Shown(Character& c, WhereInvisible zone) {
        return c.clothMeshDictionary.at(zone)->node().activeSelf();
    }
    static std::string MaterialOf(const eng::Ref<eng::SkinnedMeshRenderer>& mesh) {
        const eng::Material* m = mesh->MaterialFor(0);
        return m ? m->name : "";
    }
    std::string ShownShoe(Character& c) {
        std::string on;
        // Joins the names of all active shoes, giving "Mia_shoes+Kiko_shoes" if two are on, so
        // comparing with a single name also proves that the others are off.
        for (auto& [name, n] : c.shoeList)
            if (n->activeSelf()) on += (on.empty() ? "" : "+") + name;
        return on;
    }

    // The order matters: the world takes the folder's path when it is constructed, so the folder
    // must come first. Destruction runs in reverse, so the folder outlives the world.
    TempFolder folder;
    LogCapture log;
    eng::World world;
    GameManager* game = nullptr;
    AnimUsing* finishers = nullptr;
    std::map<std::string, ModelData> models;
};

}  // namespace chartest
