/*
 * Turns the opponent's strength and an offered slot into an item, points and a stop icon, and
 * plays its reactions. BotSelectItemByIQ gets slot, points and tier from PickByIQ, starts the load
 * through FindItem and adds the points at once, without waiting for the item to arrive. The
 * running score therefore doesn't depend on the load succeeding.
 */
#include "battle/character/Bot2.h"

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Text.h"

BotPick PickByIQ(BotIQ iq, int slot, const std::function<int(int, int)>& range) {
    const BotPick none{};
    auto take = [](int k, int points) { return BotPick{k, points, k}; };
    switch (iq) {
        case BotIQ::Disability:
            return range(1, 100) <= 80 ? none : take(0, 1);
        case BotIQ::Down:
            return range(1, 100) > 75 ? none : take(0, 1);
        case BotIQ::Verylow:
            return range(1, 100) > 75 ? none : take(1, 2);
        case BotIQ::Low:
        case BotIQ::Medium:
        // Of the 99 possible rolls, 1 to 5 give slot 3 whatever was offered; otherwise the offered
        // slot is taken, and slot 2 earns 4 or 5 points.
        case BotIQ::High: {
            if (range(1, 100) <= 5) return take(3, 5);
            if (slot == 0) return take(0, 2);
            if (slot == 1) return take(1, 3);
            return take(slot, range(4, 6));
        }
        case BotIQ::Genius:
            return take(3, range(5, 7));
    }
    return none;
}

void Bot2::Start() { moveDirection = node().forward(); }

void Bot2::BotSelectItemByIQ(const TopicItem& itemToEquip, int itemIndex) {
    eng::Random& random = world().random();
    const BotPick pick = PickByIQ(botIQ, itemIndex, [&random](int a, int b) { return random.Range(a, b); });
    if (pick.slot >= 0 && pick.slot < static_cast<int>(itemToEquip.itemPath.size())) {
        FindItem(itemToEquip.itemPath[static_cast<std::size_t>(pick.slot)]);
        BotAutoCalScore(pick.points);
    }
    // Runs for a miss too: the empty pick has tier 0, the same tier as slot 0.
    AddSesstionIcon(itemToEquip.whatIsItem, pick.tier);
}

void Bot2::FindItem(const std::string& itemPath) {
    LoadCopy(itemPath, "Failed to load!", [this](eng::Node* copy) {
        if (!copy) return;
        itemSpawn = copy;
        EquipItem(copy);
        ShowEquipParticle();
        // EquipItem leaves this node to its caller; without this the loaded copy would stay at the
        // scene's top.
        world().DestroyImmediate(*copy);
    });
}

void Bot2::BotAutoCalScore(int score) { botAutoCalScore += score; }

void Bot2::PlaySpawnEffect() {
    if (spawnEffect) spawnEffect->Play();
}

void Bot2::LoseAction() {
    Character::LoseAction();
    if (characterRender)
        eng::tween::LocalRotate(*characterRender, {0, 90, 0}, 0.5f).SetEase(eng::Ease::Linear);
}

void Bot2::BeHitAction(std::string loseAnimName) {
    AnimLost(std::move(loseAnimName));
    MoveAlong(0, -5.0f, 2.0f).SetEase(eng::Ease::Linear);
}

void Bot2::SetCharacterName(std::string name) {
    Character::SetCharacterName(name);
    if (characterNameTmpScore) characterNameTmpScore->text = std::move(name);
}
