#pragma once
// The game's models dressed from the shipped data, the wardrobe serving every key, in a world with a
// headless GL context.

#include <cstdint>

#include "battle/character/Player.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/defs/GameDefinitions.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/character/WardrobeAssets.h"
#include "support/GlWorld.h"

class ModelSceneTest : public GlWorldTest {
  protected:
    void SetUp() override {
        GlWorldTest::SetUp();
        scenes::ProvideWardrobe(*world);
        stage = &world->CreateNode("stage");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60);
    }
    /// The player's model dressed as model `model` of the data, idling.
    Player& Dressed(int model) {
        Player& p = scenes::BuildPlayer(*stage);
        p.CharacterLoadAnim("Idle 1", "Win Dance 0", "CatWalk 0");
        p.CallEquipModel(defs.allModelData->modelData.at(static_cast<std::size_t>(model)), true);
        Frames(3);
        return p;
    }
    /// What is drawn: joined body zones count once, in their batch.
    static std::int64_t VisibleTriangles(eng::Node& n) {
        std::int64_t total = 0;
        for (auto* r : n.GetAllInChildren<eng::MeshRenderer>())
            if (r->mesh && r->isActiveAndEnabled() && !r->batched) total += r->mesh->triangleCount();
        return total;
    }

    GameDefinitions defs = LoadGameDefinitions();
    eng::Node* stage = nullptr;
};
