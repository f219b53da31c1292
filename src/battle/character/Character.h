#pragma once
// Character: a dressable catwalk model. A body with fixed body-zone meshes, holder nodes where clothing
// items hang, an animator for the body and the animators of whatever it wears (driven in step with the
// body), the name, reaction icons and score counter over its head. Player and Bot2 derive from it.
//
// Dressing (CharacterDressing.cpp): a model is put on with CallEquipModel, which loads the model's skin,
// face and default clothes by asset key; each item is put on with EquipItem or EquipItemByPath. Items are
// templates carrying an `Item`: worn as a material of the body meshes, or hung as a copy in the holder of
// their category. Motion (CharacterMotion.cpp): walking, idles, dances, the slowed stops and the
// finishing animation. Displays (CharacterDisplays.cpp): name, reaction icons, score counter.
//
// Everything runs on the main thread; loads complete on a later frame.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/defs/AllModelData.h"
#include "foundation/defs/AnimUsing.h"
#include "foundation/defs/Enums.h"
#include "foundation/defs/Item.h"

namespace eng {
class Animator;
class CharacterController;
class Material;
class Node;
class ParticleSystem;
class SkinnedMeshRenderer;
struct Template;
namespace ui {
class Image;
class Text;
struct Sprite;
}  // namespace ui
}  // namespace eng

class CharacterManager;
class CharactorCatwalkLight;

/// A category's reaction icon: its own image shows the tier picture, its first child holds the fill image.
struct IconReaction {
    WhatIsItem whatIsItem{};
    eng::Ref<eng::Node> iconTrans;
};

/// Asks the pet loader to attach pet `petId` to `character`; published on the world's event bus, where
/// the pet loader listens.
struct PetSpawnRequest {
    eng::Ref<class Character> character;
    int petId = -1;
};

class Character : public eng::Component {
  public:
    // ---- Virtual operations (Player and Bot2 extend them)
    /// Runs the finishing animation from `winPosition` (the battle's win spot).
    virtual void WinAction(glm::vec3 winPosition);
    virtual void LoseAction();
    /// The loser's reaction to the finisher, `loseAnimName` being "Lose {n}".
    virtual void BeHitAction(std::string loseAnimName);
    virtual void SetCharacterName(std::string name);

    // ---- Fields, wired by the scene builder unless said otherwise
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::ParticleSystem> equipParticle;  // may be absent
    float speed = 1;
    eng::Ref<eng::CharacterController> characterController;
    std::map<WhatIsItem, eng::Ref<eng::Node>> itemsHolder;  // the FullDress entry is required
    std::map<WhereInvisible, eng::Ref<eng::SkinnedMeshRenderer>> clothMeshDictionary;
    eng::Ref<eng::SkinnedMeshRenderer> face;
    eng::Ref<eng::Node> uiLastGame;
    eng::Ref<eng::ui::Text> score;
    eng::Ref<eng::ui::Text> characterNameTmp;
    eng::Ref<eng::ui::Image> characterNameTagImg;
    eng::Ref<eng::ui::Image> characterNameBgImg;
    /// The character's own materials; model loads copy the model's skin into them, so every mesh painted
    /// with them follows. Made at start when the builder gives none.
    std::shared_ptr<eng::Material> invisibleMat;
    std::shared_ptr<eng::Material> invisibleMatNoUnterwear;
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skirtsMest;
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> shirtsMest;
    std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skinMest;
    eng::Ref<eng::SkinnedMeshRenderer> faceSkin;
    eng::Ref<eng::Node> characterRender;
    eng::Ref<CharactorCatwalkLight> catwalkLight;  // may be absent
    eng::Ref<eng::Node> endGameCameraHolder;
    eng::Ref<eng::Node> petHolder;
    eng::Ref<Pet> currentPet;
    std::map<EffectHolder, eng::Ref<eng::Node>> effectHolders;
    std::shared_ptr<eng::Material> defaultMat;
    std::vector<eng::Ref<eng::Animator>> itemAnim;
    glm::vec3 moveDirection{0, 0, 1};
    bool move = false;
    eng::Ref<CharacterManager> manager;
    /// The model's skin, face, default shirt and shoe are in place (also when one of them failed to load).
    bool loadModelDone = false;
    std::string catwalkAnimName, idleAnimName, danceAnimName;
    /// The shoes built into the body by item name, in the order the builder gave them; one shows at a time.
    std::vector<std::pair<std::string, eng::Ref<eng::Node>>> shoeList;
    eng::Ref<eng::Node> currentItem;
    bool useFullDress = false;
    eng::Ref<Item> currentInvisible;
    std::vector<WhereInvisible> itemnull;
    eng::Ref<eng::Node> tempItem;
    int tempScore = 0;
    std::shared_ptr<eng::Material> tempSkinMat, tempSkinFaceMat, tempEmotionMat, tempEmotionMatOpen,
        tempEmotionCloseMat, tempShirtMat, tempSkirtMat;
    eng::Ref<eng::Node> tempHair, tempShoe;
    ModelData currentModelData;
    eng::Ref<eng::Node> characterName, characterNameTag;
    eng::Ref<eng::Node> iconReactionRoot;
    std::vector<IconReaction> iconReaction;
    std::vector<std::shared_ptr<eng::ui::Sprite>> icon;  // by tier 0 to 3
    std::vector<eng::Ref<eng::Node>> sesstionIcon;
    std::vector<eng::Ref<eng::ui::Image>> sesstionIconFill;
    eng::Ref<eng::Node> bodeEffectHolder, blinkEffectHolder, rightFootEffectHolder, leftFootEffectHolder;
    eng::Ref<eng::ParticleSystem> leftFootParticle, rightFootParticle;
    std::shared_ptr<const eng::Template> SelectReaction;
    eng::Ref<eng::Node> SelectReactionParent;
    std::vector<glm::vec3> SelectReactionPath = std::vector<glm::vec3>(3, glm::vec3(0));

    // ---- Dressing
    /// Dresses the character as `modelData`; loadHair false keeps the current hair.
    void CallEquipModel(ModelData modelData, bool loadHair);
    /// Puts a copy of `item` (a node carrying Item) on the character; the node stays the caller's.
    void EquipItem(eng::Node* item);
    /// Loads the item under `itemPath`, puts it on, then runs `callBack`. An empty key does nothing.
    void EquipItemByPath(const std::string& itemPath, std::function<void()> callBack = {});
    /// Takes the category off and brings back the model's default where there is one.
    void UnselectItem(WhatIsItem category);
    /// Puts on the outfit saved by the dress room.
    void EquipCustomClothing();
    void SpawnEffect(EffectType type, const std::string& path);
    void RemoveEffect(EffectType type);
    /// A foot touched the runway: plays that foot's effect there (foot true: the right one).
    void FootTriggerGround(bool foot, glm::vec3 position);
    void EquipPet(int petID);
    void EquipPet(Pet& pet);
    int PetBonusStar() const;
    void ShowEquipParticle();
    void BlinkEye();
    void CloseEye();
    void OpenEye();
    void ChangeFace(std::shared_ptr<eng::Material> material);
    void WhoIsManager(CharacterManager& owner);
    void ChangeSkinColor(std::shared_ptr<eng::Material> material);
    void LoadDefaultMat();
    /// Switches every body-zone mesh back on.
    void BackToBaseSkin();
    /// Registers the animator of the copy placed last, if it has one.
    void AddItemAnimToList();

    // ---- Motion
    void CharacterLoadAnim(std::string idleAnim, std::string danceAnim, std::string catwalkAnim);
    void AnimMoveForward();
    /// Stops walking and brings body and clothes back to the idle in step.
    void AnimStop();
    /// After a piece of clothing arrives: a standing model is brought back to the idle in step with it
    /// (AnimStop); one walking the runway keeps walking, since nothing would start her again.
    void IdleAfterDressing();
    /// The stop at the last line: "Idle 2" at a third of the speed.
    void AnimStop2();
    void AnimDance();
    void AnimShow();
    void AnimLost(std::string loseAnimName);
    void CharacterChangeWinAnim(std::string winAnim);
    void SetAnimSpeed(float value);
    void StartChoseItemEvent();
    void ChoseCrownEvent();
    void StopChoseItemEvent(WhatIsCharacter character);
    eng::Routine RAnim(int animIdex);
    void TranformByRating(float y);
    /// The finishing animation proper.
    void FinishHim(MyAnim r, std::string winAnim);
    void SetGameReady(int) {}

    // ---- Name, reaction icons and score
    void SetCharacterNameTag(const std::string& key);
    void HideCharacterNameTag();
    void CharacterLoadNameImg(std::shared_ptr<eng::ui::Sprite> picture);
    void TurnOffName();
    void TurnOnName() {}
    void ShowLight();
    void HideLight();
    void AddSesstionIcon(WhatIsItem category, int tier);
    void CallShowIcon();
    void CharacterSelectReaction(int reactionIndex);
    void RenderUILastGameSession(int judged);
    eng::Routine AddBonusScore(int bonusScore);
    eng::Node* ScorePos() const;

    /// The finisher number this character plays: the saved one for the player, the battle's for the bot.
    virtual int WinAnimNumber() const { return 0; }
    /// The turn about y, in degrees, that faces the other model: the opponent stands to the left of the
    /// player.
    virtual float TurnTowardsOpponent() const { return 90.0f; }

  protected:
    void Awake() override;
    void LateUpdate() override;

    /// Moves the whole character to world coordinate `to` along one axis (0 x, 1 y, 2 z), the other two
    /// left as they are meanwhile.
    eng::Tween MoveAlong(int axis, float to, float seconds);

    /// The copy's Item, after building it again from its template under `parent` (nullptr: the scene's
    /// top). Items made without a template cannot be copied: nullptr, with a log line.
    eng::Node* CopyItem(const eng::Node& item, eng::Node* parent);
    /// Loads the template under `key` and calls `done` with a fresh copy of it at the scene's top, or
    /// with nullptr after logging the error `failLine`.
    void LoadCopy(const std::string& key, std::string failLine, std::function<void(eng::Node*)> done);

  private:
    // Dressing steps
    void RemoveAllItemHolderChild(WhatIsItem category);
    void CheckInvisible(const Item& item);
    void ActiveInvisible(const Item* item, const std::vector<WhereInvisible>* zones);
    void PaintBare(const std::vector<eng::Ref<eng::SkinnedMeshRenderer>>& group);
    void Paint(const std::vector<eng::Ref<eng::SkinnedMeshRenderer>>& group,
               const std::shared_ptr<eng::Material>& material);
    eng::Node* Hang(WhatIsItem category, const eng::Node& item);
    void SettlePlacement();
    void SpawnEquipSkirt(const std::string& key);
    struct DressingLoads;
    /// The hair of a model.
    void spawnItemByPath(const std::string& key);
    /// The shoe of a model, kept in `tempShoe` for two seconds.
    void spawnItemByPath2(const std::string& key, std::shared_ptr<DressingLoads> loads);
    void LoadSkinMaterial(const std::string& key);
    void LoadSkinMaterialNoUnterwear(const std::string& key, std::shared_ptr<DressingLoads> loads);
    void LoadFaceMaterial(const std::string& key, std::shared_ptr<DressingLoads> loads);
    void LoadEmoMaterial(const std::string& key, std::shared_ptr<DressingLoads> loads);
    void LoadEmoCloseMaterial(const std::string& key);
    /// The material of the item under `key` (an item worn as a material); with `useNow` the shirt meshes
    /// are painted with it at once.
    void LoadShirtMaterial(const std::string& key, bool useNow, std::shared_ptr<DressingLoads> loads = {});
    void RemoveAllChildren(eng::Node& node);
    eng::Routine EquipModel(std::shared_ptr<DressingLoads> loads);
    static eng::Routine DestroyNextFrame(std::vector<eng::Ref<eng::Node>> nodes);
    static eng::Routine WaitForPendingItem(eng::Ref<Character> self);

    // Motion steps
    /// Every item animator to the stored idle at the body's normalised time, at once.
    void ItemsToIdle(float normalizedTime);
    void AnimWin(glm::vec3 winPosition);
    void FinisherClosing();
    void FinisherHit(int number);
    void SpawnFinisherEffect(MyAnim record, std::shared_ptr<eng::Template> effect);

    // Displays
    void ShowIcon(eng::Node& icon, eng::ui::Image* fill);
    eng::Routine CountTo(int target);
    eng::Routine ShowScoreAfterJudging(int judged);

    /// One dressing's loads that its routine waits for: each is marked when it has arrived, loaded or
    /// not, so that a failed load lets the dressing go on. Every dressing has its own.
    struct DressingLoads {
        bool emotion = false, shirt = false, shoe = false, skin = false, faceSkin = false;
    };
};
