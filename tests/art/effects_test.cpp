/*
 * Checks the effect recipes by putting their templates into a live world and reading the particle
 * systems found in each copy. The sprite test looks at the pixels of the sheet and at the number
 * of systems a recipe yields. The budget test sorts recipes by key prefix, then steps time to see
 * which of them are still alive. Both reach the effects through the world's art::Effects service,
 * so sheet, recipes and templates come from one object.
 */
#include <gtest/gtest.h>

#include "art/effects/Effects.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "support/GlWorld.h"
#include "support/LogCapture.h"

namespace {

class EffectsTest : public GlWorldTest {
  protected:
    art::Effects& effects() { return world->Service<art::Effects>(); }

    /// A copy of the effect, started as a character starts it, run for `seconds`.
    std::vector<eng::ParticleSystem*> Run(const std::string& key, float seconds) {
        eng::Node& copy = world->Instantiate(*effects().Template(key));
        auto systems = copy.GetAllInChildren<eng::ParticleSystem>();
        // A system that doesn't play on awake would stay silent, so it is started by hand, and
        // only the first one is.
        if (!systems.front()->playOnAwake) systems.front()->Play();
        for (float t = 0; t < seconds; t += 1.0f / 30) world->Step(1.0f / 30);
        return systems;
    }
    static int Live(const std::vector<eng::ParticleSystem*>& systems) {
        int n = 0;
        for (auto* ps : systems) n += ps->particleCount();
        return n;
    }
};

TEST_F(EffectsTest, EverySpriteDrawsAndEveryLayerNamesOne) {
    LogCapture log;
    const eng::Image& sheet = effects().SpriteSheet();
    const auto& names = effects().book->sprites;
    ASSERT_GE(names.size(), 20u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Sprites fill the sheet row by row: number kColumns is the first of the second row, at x0
        // = 0 and y0 = kTile.
        const int x0 = static_cast<int>(i % art::Effects::kColumns) * art::Effects::kTile;
        const int y0 = static_cast<int>(i / art::Effects::kColumns) * art::Effects::kTile;
        int opaque = 0;
        for (int y = 0; y < art::Effects::kTile; ++y)
            for (int x = 0; x < art::Effects::kTile; ++x) opaque += sheet.at(x0 + x, y0 + y)[3] > 128;
        // A tile counts as drawn when over 300 of its pixels are more than half opaque.
        EXPECT_GT(opaque, 300) << names[i];
    }
    for (const auto& [key, recipe] : effects().book->recipes) {
        auto t = effects().Template(key);
        ASSERT_TRUE(t) << key;
        eng::Node& copy = world->Instantiate(*t);
        // The copy holds one system for each layer and one more, so a layer that yields none makes
        // the count fall short.
        EXPECT_EQ(copy.GetAllInChildren<eng::ParticleSystem>().size(), recipe["layers"].size() + 1) << key;
        world->DestroyImmediate(copy);
    }
    EXPECT_EQ(log.Count("Effects:"), 0u) << "a missing sprite or a broken picture";
}

// Worn effects loop for as long as they are worn; footsteps wait for the step and end; a finisher's
// effect and ripple (the ripple stays in the scene) end by themselves. All stay cheap.
TEST_F(EffectsTest, WornEffectsLoopOneShotsEndAndAllStayWithinTheirBudget) {
    struct Kind {
        const char* prefix;
        bool loops;
        int budget;
    };
    const Kind kinds[] = {{"BodyEffect/", true, 96},
                          {"BlinkEffect/", true, 24},
                          {"FootEffect/", false, 20},
                          {"FinishEffect/", false, 64}};
    int seen = 0;
    for (const auto& [key, recipe] : effects().book->recipes) {
        const Kind* kind = nullptr;
        for (const Kind& k : kinds)
            if (key.starts_with(k.prefix)) kind = &k;
        ASSERT_TRUE(kind) << key;
        ++seen;
        EXPECT_LE(art::Effects::ParticleBudget(recipe), kind->budget) << key;
        const bool foot = key.starts_with("FootEffect/");
        eng::Node& copy = world->Instantiate(*effects().Template(key));
        auto systems = copy.GetAllInChildren<eng::ParticleSystem>();
        // One step is enough to tell an effect that starts by itself from one that waits.
        world->Step(1.0f / 30);
        EXPECT_EQ(systems.front()->isPlaying(), !foot) << key << (foot ? " plays before a step" : " waits");
        // This leaves the old pointers in systems dangling; Run makes a new copy and replaces
        // them.
        world->DestroyImmediate(copy);
        // Six seconds has to outlast the longest one-shot, or its last particles would count as
        // looping.
        systems = Run(key, 6);
        EXPECT_EQ(Live(systems) > 0, kind->loops) << key;
        EXPECT_EQ(systems.front()->isPlaying(), kind->loops) << key;
    }
    // That is 26 recipes, so adding or dropping one means changing this number.
    EXPECT_EQ(seen, 6 * 3 + 8);
}

}  // namespace
