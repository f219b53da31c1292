// Character: putting a model, its clothes, effects and pet on.

#include <spdlog/spdlog.h>

#include <algorithm>

#include "battle/character/Character.h"
#include "battle/character/CharacterManager.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SkinBinding.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "foundation/flow/GameManager.h"

namespace {

// Loaded source pieces are put here, far below the origin, while a copy of them is worn.
constexpr glm::vec3 kParked{0, -100, 0};

// Switches the mesh's whole node, so whatever hangs under that node goes with it. An empty ref is
// skipped.
void SetActive(const eng::Ref<eng::SkinnedMeshRenderer>& mesh, bool on) {
    if (mesh) mesh->node().SetActive(on);
}

}  // namespace

// The skin loaders later copy their result into these two objects through the pointers without a
// null test, so this has to run before any of those loads finishes.
void Character::Awake() {
    if (!invisibleMat) invisibleMat = std::make_shared<eng::Material>();
    if (!invisibleMatNoUnterwear) invisibleMatNoUnterwear = std::make_shared<eng::Material>();
}

// ---- Copies of items

eng::Node* Character::CopyItem(const eng::Node& item, eng::Node* parent) {
    // The copy is made from the item's template, not from the node itself, so changes made to the
    // live node are not carried over.
    const Item* source = item.Get<Item>();
    if (!source || !source->prefab) {
        spdlog::error("Character: {} cannot be copied, it was not made from a template", item.name);
        return nullptr;
    }
    eng::Node& copy = world().Instantiate(*source->prefab, parent);
    // A fresh instance gets its template recorded here, so that the copy can itself be copied
    // later.
    if (Item* made = copy.Get<Item>()) made->prefab = source->prefab;
    return &copy;
}

// Loads a template and hands done a new instance without a parent. When the load fails, done still
// runs, with null, so each caller tests the node first and can mark its load as finished either
// way.
void Character::LoadCopy(const std::string& key, std::string failLine, std::function<void(eng::Node*)> done) {
    world().Service<eng::AssetStore>().LoadAsync<eng::Template>(
        key, eng::Ref<eng::Object>(this),
        [this, failLine = std::move(failLine), done = std::move(done)](std::shared_ptr<eng::Template> t) {
            if (!t) {
                spdlog::error("{}", failLine);
                done(nullptr);
                return;
            }
            eng::Node& copy = world().Instantiate(*t);
            // CopyItem refuses an item without a template, so this link is what makes the loaded
            // piece wearable through Hang.
            if (Item* item = copy.Get<Item>()) item->prefab = t;
            done(&copy);
        });
}

// ---- Body zones and holders

void Character::RemoveAllItemHolderChild(WhatIsItem category) {
    // The children are noted now and destroyed on the next frame. Until then old and new pieces
    // hang side by side, and the holder's child count still includes the old ones.
    auto it = itemsHolder.find(category);
    if (it == itemsHolder.end() || !it->second) return;
    // Only what hangs now goes: a copy hung later in this frame stays.
    std::vector<eng::Ref<eng::Node>> children;
    for (const auto& child : it->second->children()) children.emplace_back(child.get());
    if (!children.empty()) StartRoutine(DestroyNextFrame(std::move(children)));
}

// A node in the list may be gone before its turn, such as a full dress that EquipItem destroys at
// once for a shirt, so each ref is tested again.
eng::Routine Character::DestroyNextFrame(std::vector<eng::Ref<eng::Node>> nodes) {
    co_await eng::NextFrame();
    for (const auto& n : nodes)
        if (n) n->world().Destroy(*n);
}

// Shows every body zone again, whichever piece had hidden it. EquipItem calls this before
// CheckInvisible, so that only the zones of the new piece end up hidden; the other way round
// nothing would stay hidden.
void Character::BackToBaseSkin() {
    spdlog::info("Tam thoi tat");
    for (auto& [zone, mesh] : clothMeshDictionary)
        if (mesh && !mesh->node().activeSelf()) mesh->node().SetActive(true);
}

// Hides the zones the item lists. Zones this body has no mesh for are passed over.
void Character::CheckInvisible(const Item& item) {
    for (WhereInvisible zone : item.whereInvisibles) {
        auto it = clothMeshDictionary.find(zone);
        if (it != clothMeshDictionary.end()) SetActive(it->second, false);
    }
}

// Shows zones again. The item's own list wins, and zones is used only when item is null; with both
// null nothing happens. currentInvisible is cleared only when an item was given, since only then
// has its hiding been undone.
void Character::ActiveInvisible(const Item* item, const std::vector<WhereInvisible>* zones) {
    const std::vector<WhereInvisible>* show = item ? &item->whereInvisibles : zones;
    if (show)
        for (WhereInvisible zone : *show) {
            auto it = clothMeshDictionary.find(zone);
            if (it != clothMeshDictionary.end()) SetActive(it->second, true);
        }
    if (item) currentInvisible = nullptr;
}

void Character::Paint(const std::vector<eng::Ref<eng::SkinnedMeshRenderer>>& group,
                      const std::shared_ptr<eng::Material>& material) {
    for (const auto& mesh : group)
        if (mesh) mesh->SetMaterial(material);
}

// All meshes painted here share one material object. LoadSkinMaterialNoUnterwear overwrites its
// content, so they change look together when a new model's skin arrives.
void Character::PaintBare(const std::vector<eng::Ref<eng::SkinnedMeshRenderer>>& group) {
    Paint(group, invisibleMatNoUnterwear);
}

// Puts a copy of the item under the category's holder; the item passed in is left alone. Returns
// null when there is no holder or the item has no template, and currentItem then keeps its former
// value.
eng::Node* Character::Hang(WhatIsItem category, const eng::Node& item) {
    auto it = itemsHolder.find(category);
    if (it == itemsHolder.end() || !it->second) return nullptr;
    eng::Node* copy = CopyItem(item, it->second.Get());
    if (!copy) return nullptr;
    // SettlePlacement works on currentItem, so it has to be set before EquipItem gets there.
    currentItem = copy;
    // Worn clothes bend with this body's bones.
    eng::BindSkins(*copy, anim ? anim->node() : node());
    return copy;
}

// Second half of wearing a hung piece: it resets the pose of currentItem on its holder and brings
// its animator, if it has one, in line with the body.
void Character::SettlePlacement() {
    eng::Node* item = currentItem.Get();
    if (!item) return;
    item->SetLocalPosition({0, 0, 0});
    item->SetLocalRotation({1, 0, 0, 0});
    item->SetLocalScale(1);
    // Left for AddItemAnimToList, which takes it up and clears it.
    tempItem = item;
    auto* itemAnimator = item->Get<eng::Animator>();
    if (!itemAnimator) return;
    // The same animator can come by here and through AddItemAnimToList, so it is looked up first
    // and listed once.
    if (std::find(itemAnim.begin(), itemAnim.end(), eng::Ref<eng::Animator>(itemAnimator)) == itemAnim.end())
        itemAnim.emplace_back(itemAnimator);
    itemAnimator->SetEnabled(true);
    itemAnimator->speed = anim ? anim->speed : 1.0f;
    itemAnimator->SetFloat("Speed", 0.2f);
    // Dressed before her walk is chosen (the opponent, say), the piece takes up what the body plays.
    const std::string& state = !catwalkAnimName.empty() || !anim ? catwalkAnimName : anim->currentStateName();
    // Starting at the body's normalized time keeps cloth and body in phase: with the body 0.4 of
    // the way through its walk, the piece starts at 0.4 too. Without a body animator it starts at
    // 0, and with no state name it is not told to play.
    if (!state.empty()) itemAnimator->Play(state, anim ? anim->normalizedTime() : 0.0f);
    itemAnimator->Advance(0);
}

// ---- Items

void Character::EquipItem(eng::Node* itemNode) {
    // The node passed in is only a source: hung pieces are copies made by Hang, and material
    // pieces only lend their material, so the caller still has the node to deal with afterwards. A
    // null node, or one without an Item, changes nothing.
    if (!itemNode) return;
    Item* item = itemNode->Get<Item>();
    if (!item) return;
    const WhatIsItem category = item->_whatIsItem;
    // This has to come before Hang. The removal notes the children present now, so a copy hung
    // first would be noted too and destroyed on the next frame.
    RemoveAllItemHolderChild(category);
    switch (category) {
        case WhatIsItem::FullDress:
            BackToBaseSkin();
            if (item->useInvisible) {
                CheckInvisible(*item);
                currentInvisible = item;
            }
            Hang(category, *itemNode);
            // The dress stands in for both halves, so the body's own shirt, skirt and skin meshes
            // all get the bare material and no clothes painted on them show through.
            PaintBare(shirtsMest);
            PaintBare(skirtsMest);
            PaintBare(skinMest);
            // Tells a later shirt or skirt that the other half was covered by the dress and has to
            // be loaded again.
            useFullDress = true;
            RemoveAllItemHolderChild(WhatIsItem::Skirt);
            break;
        case WhatIsItem::Shirt: {
            BackToBaseSkin();
            if (item->useInvisible) {
                CheckInvisible(*item);
                currentInvisible = item;
                // Kept by value because EquipItemByPath destroys the source item straight after
                // equipping. CallEquipModel can still show these zones again when currentInvisible
                // has nothing left to point to.
                itemnull = item->whereInvisibles;
            }
            // The dress is destroyed at once here, without waiting for the next frame. A missing
            // holder is only logged, and the shirt still goes on.
            auto dress = itemsHolder.find(WhatIsItem::FullDress);
            if (dress == itemsHolder.end() || !dress->second)
                spdlog::error("Character: no holder for full dresses");
            else if (dress->second->childCount() > 0)
                world().DestroyImmediate(dress->second->child(0));
            // A shirt comes in two kinds: a material painted on the body's own shirt mesh, or a
            // model of its own, hung on the holder over a shirt mesh made bare.
            if (item->equipByMaterial) {
                Paint(shirtsMest, item->material);
                PaintBare(skinMest);
            } else {
                Hang(category, *itemNode);
                PaintBare(shirtsMest);
            }
            // Without the dress there is no skirt, so the model's default one is loaded. The flag
            // has to be down by the time that skirt arrives: the skirt branch would otherwise load
            // the default shirt over the one just put on.
            if (useFullDress) {
                SpawnEquipSkirt(currentModelData.skirtMat);
                useFullDress = false;
            }
            break;
        }
        case WhatIsItem::Skirt:
            if (item->equipByMaterial) {
                Paint(skirtsMest, item->material);
            } else {
                Hang(category, *itemNode);
                PaintBare(skirtsMest);
            }
            // The mirror of the shirt case: the dress's hidden zones come back, the model's
            // default shirt is loaded and the dress leaves on the next frame.
            if (useFullDress) {
                ActiveInvisible(currentInvisible.Get(), nullptr);
                EquipItemByPath(currentModelData.shirtMat);
                RemoveAllItemHolderChild(WhatIsItem::FullDress);
                useFullDress = false;
            }
            break;
        case WhatIsItem::Hair:
        case WhatIsItem::Glass:
            Hang(category, *itemNode);
            break;
        // Hat and neck pieces exclude each other, as do wings and bags further down: putting one
        // on takes the other off.
        case WhatIsItem::Hat:
            RemoveAllItemHolderChild(WhatIsItem::Neck);
            Hang(category, *itemNode);
            break;
        case WhatIsItem::Neck:
            RemoveAllItemHolderChild(WhatIsItem::Hat);
            Hang(category, *itemNode);
            break;
        case WhatIsItem::Wing:
            RemoveAllItemHolderChild(WhatIsItem::Bag);
            Hang(category, *itemNode);
            break;
        case WhatIsItem::Bag:
            RemoveAllItemHolderChild(WhatIsItem::Wing);
            Hang(category, *itemNode);
            break;
        case WhatIsItem::Shoe: {
            // Shoes are not copied. They are nodes listed in shoeList under their names, and the
            // item only picks one. An unknown name leaves the present pair on.
            auto named = std::find_if(shoeList.begin(), shoeList.end(),
                                      [&](const auto& s) { return s.first == item->itemName; });
            if (named == shoeList.end()) return;
            // Stops at the first visible pair, so it relies on one pair at most being shown.
            // Hiding comes before showing, so choosing the pair already worn leaves it visible.
            for (auto& [name, shoe] : shoeList)
                if (shoe && shoe->activeSelf()) {
                    shoe->SetActive(false);
                    break;
                }
            if (named->second) named->second->SetActive(true);
            // Leaves the method here because nothing was hung that SettlePlacement could place.
            return;
        }
        case WhatIsItem::Effect:
            if (eng::Node* copy = Hang(category, *itemNode))
                if (copy->childCount() > 0) copy->child(0).SetLocalScale(1);
            break;
    }
    // A piece worn as a material has no copy on a holder, so there is nothing to place.
    if (!item->equipByMaterial) SettlePlacement();
}

// Follows EquipItem and uses up the piece left in tempItem. SettlePlacement has usually listed the
// animator already, and the lookup keeps it from being listed twice.
void Character::AddItemAnimToList() {
    spdlog::info("check");
    if (eng::Node* pending = tempItem.Get())
        if (auto* itemAnimator = pending->Get<eng::Animator>()) {
            if (std::find(itemAnim.begin(), itemAnim.end(), eng::Ref<eng::Animator>(itemAnimator)) ==
                itemAnim.end())
                itemAnim.emplace_back(itemAnimator);
            itemAnimator->SetEnabled(true);
        }
    tempItem = nullptr;
}

// Loads a piece, wears it and throws the loaded source away. callBack runs only after the piece
// was equipped: an empty path or a failed load ends without it.
void Character::EquipItemByPath(const std::string& itemPath, std::function<void()> callBack) {
    if (itemPath.empty()) return;
    LoadCopy(itemPath, "Failed to load! - " + itemPath,
             [this, callBack = std::move(callBack)](eng::Node* copy) {
                 if (!copy) return;
                 EquipItem(copy);
                 AddItemAnimToList();
                 // The source can go now, because the worn piece is a separate copy or a material
                 // held by shared pointer.
                 world().DestroyImmediate(*copy);
                 if (callBack) callBack();
             });
}

// Takes the category off and, for clothes, hair and shoes, loads the model's own piece again from
// currentModelData. Other categories simply stay empty.
void Character::UnselectItem(WhatIsItem category) {
    RemoveAllItemHolderChild(category);
    const ModelData& m = currentModelData;
    switch (category) {
        case WhatIsItem::FullDress:
            // Both halves load independently. Whichever arrives first finds useFullDress still
            // set, so EquipItem also asks for the other half and clears the flag.
            EquipItemByPath(m.skirtMat, [this] { IdleAfterDressing(); });
            EquipItemByPath(m.shirtMat, [this] { IdleAfterDressing(); });
            break;
        case WhatIsItem::Shirt:
            EquipItemByPath(m.shirtMat, [this] { IdleAfterDressing(); });
            break;
        case WhatIsItem::Skirt:
            EquipItemByPath(m.skirtMat);
            break;
        case WhatIsItem::Hair:
            // hairPath and shoePath are stored without the extension, while the shirt and skirt
            // keys are used as they stand.
            spawnItemByPath(m.hairPath + ".prefab");
            break;
        case WhatIsItem::Shoe:
            EquipItemByPath(m.shoePath + ".prefab");
            break;
        default:
            break;
    }
}

void Character::EquipCustomClothing() {
    // Without a game manager there is no outfit to read, and the model keeps what it wears.
    GameManager* game = GameManager::Instance.Get();
    if (!game) return;
    // Every slot the dress room writes, one a category, so that the whole outfit comes home with her;
    // an empty slot leaves the model's own piece.
    const std::vector<std::string> keys = game->userData.customClothing;
    auto idle = [this] { IdleAfterDressing(); };
    for (std::size_t slot = 0; slot < keys.size(); ++slot) {
        if (keys[slot].empty()) continue;
        if (slot == 2)
            EquipItemByPath(keys[slot]);
        else
            EquipItemByPath(keys[slot], idle);
    }
}

// ---- A whole model

void Character::spawnItemByPath(const std::string& key) {
    // Loads a piece and equips it straight away; the model's hair comes through here. tempHair
    // points to the loaded source only while EquipItem runs.
    LoadCopy(key, "Failed to load: " + key, [this](eng::Node* copy) {
        if (!copy) return;
        copy->SetPosition(kParked);
        tempHair = copy;
        EquipItem(copy);
        tempHair = nullptr;
    });
}

// Unlike spawnItemByPath this does not equip anything. It leaves the pair in tempShoe for
// EquipModel, which puts it on after the materials.
void Character::spawnItemByPath2(const std::string& key, std::shared_ptr<DressingLoads> loads) {
    LoadCopy(key, "Failed to load!", [this, loads](eng::Node* copy) {
        // Set before the null test, as in the other tracked loads: EquipModel waits on this flag,
        // and a failed load that never set it would hold the dressing up for good.
        loads->shoe = true;
        if (!copy) return;
        copy->SetPosition(kParked);
        tempShoe = copy;
        eng::Ref<eng::Node> shoe(copy);
        world().timers().After(eng::Ref<eng::Object>(this), 2.0, [shoe] {
            if (shoe) shoe->world().Destroy(*shoe);
        });
    });
}

// The model's materials: each is stored only when it loads.

namespace {
// Reports to done in both outcomes, with null after a failure, and logs the key. The shared
// pointer passed on keeps the material alive after the store has released it.
void LoadMaterial(eng::Component& owner, const std::string& key,
                  std::function<void(std::shared_ptr<eng::Material>)> done) {
    eng::AssetStore& store = owner.world().Service<eng::AssetStore>();
    store.LoadAsync<eng::Material>(key, eng::Ref<eng::Object>(&owner),
                                   [&store, key, done = std::move(done)](std::shared_ptr<eng::Material> m) {
                                       // The character keeps what it needs of it: the store lets it go, as a
                                       // long game meets many models.
                                       store.Release(key);
                                       if (!m) spdlog::error("Failed to load! - {}", key);
                                       done(std::move(m));
                                   });
}
}  // namespace

void Character::LoadSkinMaterial(const std::string& key) {
    LoadMaterial(*this, key, [this](std::shared_ptr<eng::Material> mat) {
        // Copies the content into the existing object and does not swap the pointer, so any mesh
        // already wearing invisibleMat takes the new look without being repainted.
        if (mat) *invisibleMat = *mat;
    });
}

void Character::LoadSkinMaterialNoUnterwear(const std::string& key, std::shared_ptr<DressingLoads> loads) {
    LoadMaterial(*this, key, [this, loads](std::shared_ptr<eng::Material> mat) {
        loads->skin = true;
        if (!mat) return;
        // The loaded material is used twice: EquipModel paints the skin meshes with it, and its
        // content also goes into the shared bare material used by PaintBare.
        tempSkinMat = mat;
        *invisibleMatNoUnterwear = *mat;
    });
}

void Character::LoadFaceMaterial(const std::string& key, std::shared_ptr<DressingLoads> loads) {
    LoadMaterial(*this, key, [this, loads](std::shared_ptr<eng::Material> mat) {
        loads->faceSkin = true;
        if (mat) tempSkinFaceMat = mat;
    });
}

void Character::LoadEmoMaterial(const std::string& key, std::shared_ptr<DressingLoads> loads) {
    LoadMaterial(*this, key, [this, loads](std::shared_ptr<eng::Material> mat) {
        loads->emotion = true;
        if (mat) tempEmotionMat = mat;
    });
}

// Takes no DressingLoads, so EquipModel does not wait for the closed eyes. Blinking starts to show
// once they have arrived.
void Character::LoadEmoCloseMaterial(const std::string& key) {
    LoadMaterial(*this, key, [this](std::shared_ptr<eng::Material> mat) {
        if (mat) tempEmotionCloseMat = mat;
    });
}

// loads may be null when no dressing waits for the shirt. With useNow the shirt is painted on
// arrival; otherwise it rests in tempShirtMat until EquipModel reaches that step.
void Character::LoadShirtMaterial(const std::string& key, bool useNow, std::shared_ptr<DressingLoads> loads) {
    // The default shirt is an item worn as a material: only its material is taken.
    LoadCopy(key, "Failed to load! - " + key, [this, useNow, loads](eng::Node* copy) {
        if (loads) loads->shirt = true;
        if (!copy) return;
        if (Item* item = copy->Get<Item>(); item && item->material) {
            // A shared pointer, so the material outlives the item destroyed a few lines below.
            tempShirtMat = item->material;
            if (useNow) Paint(shirtsMest, tempShirtMat);
        }
        world().DestroyImmediate(*copy);
    });
}

// Serves a whole dressing and the change from a full dress to a shirt. No flag reports it, so
// EquipModel can finish and set loadModelDone before the skirt is on.
void Character::SpawnEquipSkirt(const std::string& key) {
    spdlog::info("abc");
    LoadCopy(key, "Failed to load! - " + key, [this](eng::Node* copy) {
        if (!copy) return;
        copy->SetPosition(kParked);
        EquipItem(copy);
        AddItemAnimToList();
        IdleAfterDressing();
    });
}

// Starts a full change of model: it clears the accessories and the shirt, starts all the loads
// side by side, and leaves it to EquipModel to apply the results in a fixed order.
void Character::CallEquipModel(ModelData modelData, bool loadHair) {
    // Stored first, because EquipItem, UnselectItem and the warnings in EquipModel read the
    // default pieces and the name from here.
    currentModelData = std::move(modelData);
    const ModelData& m = currentModelData;
    if (loadHair) spawnItemByPath(m.hairPath + ".prefab");
    for (WhatIsItem c :
         {WhatIsItem::Bag, WhatIsItem::Wing, WhatIsItem::Hat, WhatIsItem::Neck, WhatIsItem::Shirt})
        RemoveAllItemHolderChild(c);
    // Shows the zones the last outfit had hidden. If currentInvisible is empty, the zones kept
    // from the last such shirt are used.
    ActiveInvisible(currentInvisible.Get(), &itemnull);
    // What an earlier dressing left unused is not this model's.
    tempEmotionMat = tempShirtMat = tempSkinMat = tempSkinFaceMat = nullptr;
    tempShoe = nullptr;
    // Each dressing gets its own set of flags, shared by its loaders and its routine. A late load
    // of an earlier dressing marks only its own set and cannot end the waits of this one.
    auto loads = std::make_shared<DressingLoads>();
    spawnItemByPath2(m.shoePath + ".prefab", loads);
    LoadSkinMaterial(m.skinMat);
    LoadSkinMaterialNoUnterwear(m.skinMatNoUnterwear, loads);
    LoadFaceMaterial(m.skinFace, loads);
    LoadEmoMaterial(m.emotionMat, loads);
    LoadEmoCloseMaterial(m.emotionMatClose);
    LoadShirtMaterial(m.shirtMat, false, loads);
    SpawnEquipSkirt(m.skirtMat);
    StartRoutine(EquipModel(loads));
}

// The loads may arrive in any order, but they are applied in this one. A shirt that lands before
// the eyes stays in tempShirtMat until the eyes are done. Each step empties its slot after use.
eng::Routine Character::EquipModel(std::shared_ptr<DressingLoads> loads) {
    const DressingLoads* arrived = loads.get();  // kept alive by this routine
    // Each step waits for its load. A load that failed leaves its part as it was, and the dressing goes
    // on, so that the model always counts as dressed in the end.
    co_await eng::WaitUntil([arrived] { return arrived->emotion; });
    if (tempEmotionMat) {
        if (face) face->SetMaterial(tempEmotionMat);
        // Kept apart from tempEmotionMat, which is emptied here, because OpenEye needs the open
        // eyes again after each blink.
        tempEmotionMatOpen = tempEmotionMat;
        tempEmotionMat = nullptr;
    } else {
        spdlog::warn("Character: the eyes of {} did not load, the face stays as it was",
                     currentModelData.modelName);
    }

    co_await eng::WaitUntil([arrived] { return arrived->shirt; });
    if (tempShirtMat) {
        Paint(shirtsMest, tempShirtMat);
        tempShirtMat = nullptr;
    } else {
        spdlog::warn("Character: the shirt of {} did not load", currentModelData.modelName);
    }

    co_await eng::WaitUntil([arrived] { return arrived->shoe; });

    co_await eng::WaitUntil([arrived] { return arrived->skin; });
    if (tempSkinMat) {
        Paint(skinMest, tempSkinMat);
        tempSkinMat = nullptr;
    } else {
        spdlog::warn("Character: the skin of {} did not load", currentModelData.modelName);
    }

    co_await eng::WaitUntil([arrived] { return arrived->faceSkin; });
    if (tempSkinFaceMat) {
        if (faceSkin) faceSkin->SetMaterial(tempSkinFaceMat);
        tempSkinFaceMat = nullptr;
    } else {
        spdlog::warn("Character: the face skin of {} did not load", currentModelData.modelName);
    }

    // Goes through EquipItem, which only uses the item's name to pick a pair from shoeList. The
    // ref is empty when the load failed.
    if (tempShoe)
        EquipItem(tempShoe.Get());
    else
        spdlog::warn("Character: the shoes of {} are missing, the shoes stay as they were",
                     currentModelData.modelName);
    tempShoe = nullptr;
    BlinkEye();
    loadModelDone = true;
}

// ---- Blinking, face, particles

void Character::BlinkEye() {
    // CloseEye returns quietly while the closed eyes are missing, so the timer may start before
    // they are loaded.
    world().timers().Every(eng::Ref<eng::Object>(this), 3.0, 3.0, [this] { CloseEye(); });
}

void Character::CloseEye() {
    // A model whose closed eyes did not load keeps them open.
    if (!tempEmotionCloseMat || !face) return;
    face->SetMaterial(tempEmotionCloseMat);
    // The eyes stay shut for a quarter of a second before the open material is put back.
    world().timers().After(eng::Ref<eng::Object>(this), 0.25, [this] { OpenEye(); });
}

void Character::OpenEye() {
    if (face && tempEmotionMatOpen) face->SetMaterial(tempEmotionMatOpen);
}

// Leaves tempEmotionMatOpen alone, so the next blink ends with the model's own open eyes and not
// with this material.
void Character::ChangeFace(std::shared_ptr<eng::Material> material) {
    if (face) face->SetMaterial(std::move(material));
}

void Character::WhoIsManager(CharacterManager& owner) { manager = &owner; }

void Character::ChangeSkinColor(std::shared_ptr<eng::Material>) { spdlog::error("Change Character Skin"); }

void Character::LoadDefaultMat() { spdlog::info("Tam thoi tat"); }

void Character::ShowEquipParticle() {
    if (equipParticle) equipParticle->Play();
}

// ---- Effects

void Character::RemoveAllChildren(eng::Node& n) {
    // Goes from the last child to the first, because each immediate destroy shortens the list and
    // a forward walk would skip children. The test before the decrement also keeps the unsigned
    // index from wrapping when there are none.
    for (std::size_t i = n.childCount(); i-- > 0;) world().DestroyImmediate(n.child(i));
}

void Character::SpawnEffect(EffectType type, const std::string& path) {
    world().Service<eng::AssetStore>().LoadAsync<eng::Template>(
        path, eng::Ref<eng::Object>(this), [this, type](std::shared_ptr<eng::Template> t) {
            if (!t) {
                spdlog::error("Load Faild");
                return;
            }
            eng::Node& copy = world().Instantiate(*t);
            // Each holder carries one effect: the old children go before the new one is attached.
            // An effect with no holder is destroyed, so it does not stay loose in the world.
            auto hangUnder = [this](eng::Node& effect, const eng::Ref<eng::Node>& holder) {
                if (!holder) {
                    world().DestroyImmediate(effect);
                    return;
                }
                RemoveAllChildren(*holder);
                effect.SetParent(holder.Get(), false);
            };
            auto particleOf = [](eng::Node& n) {
                return eng::Ref<eng::ParticleSystem>(n.GetInChildren<eng::ParticleSystem>(true));
            };
            switch (type) {
                case EffectType::Body:
                    hangUnder(copy, bodeEffectHolder);
                    break;
                case EffectType::Blink:
                    hangUnder(copy, blinkEffectHolder);
                    break;
                case EffectType::Foot: {
                    if (leftFootEffectHolder) RemoveAllChildren(*leftFootEffectHolder);
                    if (rightFootEffectHolder) RemoveAllChildren(*rightFootEffectHolder);
                    // One template serves both feet, so a second instance is made for the right
                    // one.
                    eng::Node& second = world().Instantiate(*t);
                    // Taken before the instances are hung, since hangUnder may destroy one that
                    // has no holder. FootTriggerGround tests these refs before using them.
                    leftFootParticle = particleOf(copy);
                    rightFootParticle = particleOf(second);
                    hangUnder(copy, leftFootEffectHolder);
                    hangUnder(second, rightFootEffectHolder);
                    break;
                }
            }
        });
}

// Empties the holders at once. The foot particle refs are not reset here; FootTriggerGround checks
// them on every step.
void Character::RemoveEffect(EffectType type) {
    switch (type) {
        case EffectType::Body:
            if (bodeEffectHolder) RemoveAllChildren(*bodeEffectHolder);
            break;
        case EffectType::Blink:
            if (blinkEffectHolder) RemoveAllChildren(*blinkEffectHolder);
            break;
        case EffectType::Foot:
            if (leftFootEffectHolder) RemoveAllChildren(*leftFootEffectHolder);
            if (rightFootEffectHolder) RemoveAllChildren(*rightFootEffectHolder);
            break;
    }
}

// True means the right foot. Without a right foot effect neither foot plays.
void Character::FootTriggerGround(bool foot, glm::vec3 position) {
    if (!rightFootParticle) return;
    eng::ParticleSystem* effect = foot ? rightFootParticle.Get() : leftFootParticle.Get();
    if (!effect) return;
    eng::Node& n = effect->node();
    n.SetPosition(position);
    // The world position is set first and read back in the holder's space, where the height is
    // dropped. A step that comes out as (0.1, 0.3, 0.2) plays at (0.1, 0, 0.2), level with the
    // holder.
    glm::vec3 local = n.localPosition();
    local.y = 0;
    n.SetLocalPosition(local);
    effect->Play();
}

// ---- Pets

void Character::EquipPet(int petID) {
    // No pet is made here. The request goes out on the bus with the character and the id, and the
    // overload below attaches a finished pet.
    world().bus().Publish(PetSpawnRequest{eng::Ref<Character>(this), petID});
}

void Character::EquipPet(Pet& pet) {
    if (petHolder) {
        // The pet may be a child of the holder already: keep it while the others go.
        std::vector<eng::Ref<eng::Node>> children;
        // Collected first and destroyed afterwards, because destroying a child changes the list
        // being walked.
        for (const auto& c : petHolder->children())
            if (c.get() != &pet.node()) children.emplace_back(c.get());
        for (auto& c : children)
            if (c) world().DestroyImmediate(*c);
        pet.node().SetParent(petHolder.Get(), false);
    }
    // The pet's animator joins those of the clothes in itemAnim, once only, even if the same pet
    // is equipped again.
    if (auto petAnimator = eng::RefCast<eng::Animator>(pet.anim))
        if (std::find(itemAnim.begin(), itemAnim.end(), petAnimator) == itemAnim.end())
            itemAnim.push_back(petAnimator);
    // Set even when there is no holder, so the pet counts for PetBonusStar in either case.
    currentPet = &pet;
}

// A flat bonus: three stars with any pet, none without.
int Character::PetBonusStar() const { return currentPet ? 3 : 0; }
