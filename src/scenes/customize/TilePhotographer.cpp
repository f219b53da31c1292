/*
 * Photographs one 3D model in a hidden studio to make the pictures for the customize screen's
 * tiles. A single coroutine waits for the manager's map to load, then dresses and pictures the
 * studio model in each entry of the model list, and after that poses the first entry for the
 * dances and walks. Each picture becomes a cached sprite and is set at once on the matching tiles.
 * Dressing spans several frames, so the code checks its references again after waiting.
 */
#include "scenes/customize/TilePhotographer.h"

#include <fmt/format.h>

#include "art/wardrobe/IconStage.h"
#include "battle/character/Player.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "progression/customize/AnimUiItem.h"
#include "progression/customize/CustomizeManager.h"
#include "progression/customize/ModelUiItem.h"
#include "scenes/character/CharacterBuilder.h"

namespace scenes {
namespace {

constexpr glm::vec3 kStudio{600, -200, 600};
constexpr int kDressingFrames = 240;  // a dressing that takes longer is photographed as it is

/// Every component T below `root`.
template <class T>
std::vector<T*> TilesUnder(eng::Node* root) {
    // A null root gives an empty list, so a grid the manager does not have is simply passed over.
    return root ? root->GetAllInChildren<T>(true) : std::vector<T*>{};
}

}  // namespace

// The work runs as a routine spread over many frames, because each dressing has to be waited for.
void TilePhotographer::Start() { StartRoutine(TakePictures(this)); }

eng::Routine TilePhotographer::Dress(eng::Ref<TilePhotographer> self, ModelData data) {
    Player* m = self->model.Get();
    if (!m) co_return;
    // Cleared before the call, so that the wait below ends on this dressing and not on the flag
    // left by the last one.
    m->loadModelDone = false;
    m->CallEquipModel(std::move(data), true);
    // The owner and the model are looked at again on each pass, since either can go while the
    // routine waits.
    for (int frame = 0; frame < kDressingFrames && self->model && !self->model->loadModelDone; ++frame)
        co_await eng::NextFrame();
    // Her skirt and hair land on their own frames, and the dressed zones join at a frame's end.
    for (int frame = 0; frame < 3; ++frame) co_await eng::NextFrame();
}

eng::Routine TilePhotographer::TakePictures(eng::Ref<TilePhotographer> self) {
    // The tiles first, so that the pictures go straight onto them.
    co_await eng::WaitUntil(
        [self] { return !self->customizeManager || self->customizeManager->loadMapDone; });
    TilePhotographer* p = self.Get();
    CustomizeManager* manager = p->customizeManager.Get();
    if (!manager || !manager->allModelData || !p->model || !p->stage) co_return;
    eng::World& world = p->world();
    auto& sprites = world.Service<eng::ui::UiSystem>().sprites();

    // Finds the model and stage afresh on each call, and gives nothing when one is gone; the
    // caller then skips that entry and its tiles keep what they show.
    auto photograph = [&world, self](glm::vec3 view, float distance) -> std::optional<eng::Image> {
        TilePhotographer* t = self.Get();
        Player* m = t->model.Get();
        if (!m || !m->characterRender || !t->stage) return std::nullopt;
        return art::RenderIcon(world, *t->stage, *m->characterRender, t->pictureSize, view, distance);
    };
    std::vector<eng::Node*> modelGrids = {manager->basicModelContainer.Get(),
                                          manager->rubyModelContainer.Get(),
                                          manager->adsModelContainer.Get()};

    // Held in a local, so that the loop does not go through the manager again after a wait.
    const auto models = manager->allModelData;
    for (const ModelData& data : models->modelData) {
        eng::Routine dressing = Dress(self, data);
        co_await eng::Play(std::move(dressing));
        std::optional<eng::Image> picture = photograph({0.22f, 0.08f, 1}, 2.75f);
        // The image name is the sprite's cache key, so an entry without one cannot be stored and
        // is skipped.
        if (!picture || data.modelUiImg.empty()) continue;
        auto sprite = sprites.FromImage(data.modelUiImg, *picture);
        // The model's ID is looked for in all three grids, and each tile that carries it shares
        // the one sprite.
        for (eng::Node* grid : modelGrids)
            for (ModelUiItem* tile : TilesUnder<ModelUiItem>(grid))
                if (tile->modelData.modelID == data.modelID && tile->modelImg)
                    tile->modelImg->sprite = sprite;
    }

    // The moves on the first model.
    if (!models->modelData.empty()) {
        // The loop above left the last model's clothes on, so the first is put on again before the
        // poses.
        eng::Routine dressing = Dress(self, models->modelData.front());
        co_await eng::Play(std::move(dressing));
    }
    // Fetched again because the dressings waited many frames since the manager was last read.
    manager = self->customizeManager.Get();
    if (!manager || !manager->customizeData || !self->model) co_return;
    struct Move {
        AnimType type;
        int id;
        std::string state, key;
        float moment;
    };
    std::vector<Move> moves;
    // The state name is made from the ID: item 3 plays "Win Dance 3", and walk 3 below plays
    // "CatWalk 3".
    for (const WinAnimItem& d : manager->customizeData->winItems)
        moves.push_back(
            {AnimType::Dance, d.winItemID, fmt::format("Win Dance {}", d.winItemID), d.winItemImg, 0.28f});
    for (const WalkAnimItem& w : manager->customizeData->walkItems)
        moves.push_back(
            {AnimType::Walk, w.walkItemID, fmt::format("CatWalk {}", w.walkItemID), w.walkItemImg, 0.3f});
    std::vector<eng::Node*> moveGrids = {manager->winItemContainer.Get(), manager->walkItemContainer.Get()};
    for (const Move& move : moves) {
        eng::Animator* anim = self->model->anim.Get();
        if (!anim || move.key.empty()) continue;
        anim->Play(move.state, move.moment);
        // A step of zero time settles the pose at the chosen moment, so the picture can be taken
        // in this same frame.
        anim->Advance(0);
        std::optional<eng::Image> picture = photograph(
            move.type == AnimType::Walk ? glm::vec3{0.9f, 0.1f, 1} : glm::vec3{0.3f, 0.1f, 1}, 3.1f);
        if (!picture) continue;
        auto sprite = sprites.FromImage(move.key, *picture);
        // The type is compared as well as the ID, because a dance and a walk may carry the same
        // number.
        for (eng::Node* grid : moveGrids)
            for (AnimUiItem* tile : TilesUnder<AnimUiItem>(grid))
                if (tile->type == move.type && tile->itemId == move.id && tile->itemImg)
                    tile->itemImg->sprite = sprite;
    }
    // The model was built under this node, so the whole studio goes with it.
    if (eng::Node* studio = self->stage.Get()) self->world().Destroy(*studio);
}

// All three references are filled in here; the routine takes no pictures if one of them is empty.
TilePhotographer& BuildTilePhotographer(eng::Scene& scene, CustomizeManager& manager) {
    eng::Node& stage = scene.CreateNode("tileStudio");
    stage.SetPosition(kStudio);
    Player& model = BuildPlayer(stage, "studioModel");  // facing +z, where the photos are taken from
    if (model.characterName) model.characterName->SetActive(false);
    auto& photographer = scene.CreateNode("TilePhotographer").Add<TilePhotographer>();
    photographer.customizeManager = &manager;
    photographer.model = &model;
    photographer.stage = &stage;
    return photographer;
}

}  // namespace scenes
