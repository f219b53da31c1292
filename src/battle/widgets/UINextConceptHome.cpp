/*
 * Turns the play count into plain marker data, then applies that data to the strip's items.
 * StartShow takes the user data from the game manager, loads the topic picture and sets the first
 * three markers. UINormalGame does nothing until userData is set, while UILiveGame and
 * UISpecialGame mark fixed positions without it.
 */
#include "battle/widgets/UINextConceptHome.h"

#include "battle/widgets/WidgetTweens.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/defs/TopicData.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"

namespace {
void Show(const eng::Ref<eng::Node>& mark) {
    if (mark) mark->SetActive(true);
}
}  // namespace

ConceptStripMarks ConceptStripMarksFor(int playTime) {
    ConceptStripMarks m;
    // The short strip counts from one: playTime 2 passes marker 0 and targets marker 1, and
    // playTime 3 passes two and targets marker 2, which is hidden.
    if (playTime < 4) {
        m.small = true;
        m.labels = {"1", "2", ""};
        m.shown[2] = false;
        for (int k = 0; k < 3; ++k) {
            m.passed[k] = k < playTime - 1;
            m.target[k] = k == playTime - 1;
        }
        return m;
    }
    m.liveOnFirst = true;
    // Integer division rounds down to a multiple of 4. For playTime 6 the base is 4, the labels
    // are 4, 5 and 6, the first two are passed and the third is the target; for playTime 7 all
    // three are passed and none is the target.
    const int base = playTime / 4 * 4;
    for (int i = 0; i < 3; ++i) {
        m.labels[i] = std::to_string(base + i);
        m.passed[i] = base + i < playTime;
        // The first marker is never a target here because it carries the live mark; at playTime 4
        // it has that mark alone.
        m.target[i] = i > 0 && base + i == playTime;
    }
    return m;
}

int NextConceptTopicId(const UserData& userData, const TopicData& topics) {
    if (topics.unlockTopic.empty()) return -1;
    // With topicUnlockIndex 3 and a topic just unlocked, k is 2. An index of 0 with the flag set
    // would give -1, which the next line turns into 0.
    int k = userData.topicUnlockIndex - (userData.youJustUnlockTopic ? 1 : 0);
    if (k < 0 || k >= static_cast<int>(topics.unlockTopic.size())) k = 0;
    return topics.unlockTopic[static_cast<std::size_t>(k)];
}

void NextConceptLevelItem::LevelPass() { Show(levelPass); }
void NextConceptLevelItem::LevelTarget() { Show(levelTarget); }
void NextConceptLevelItem::LevelLive() { Show(levelLive); }

// Gives null both for a position past the list and for an empty reference, so callers need a
// single check.
NextConceptLevelItem* UINextConceptHome::Item(std::size_t i) const {
    return i < nextConceptItems.size() ? nextConceptItems[i].Get() : nullptr;
}

void UINextConceptHome::StartShow() {
    GameManager* game = GameManager::Instance.Get();
    if (game) userData = &game->userData;
    if (!userData) return;
    if (game && game->topicData) {
        const int id = NextConceptTopicId(*userData, *game->topicData);
        // The id comes from a separate list, so it is checked against the topics before it is used
        // as an index; -1 leaves the picture as it is.
        if (id >= 0 && id < static_cast<int>(game->topicData->topics.size()))
            LoadConceptImage(game->topicData->topics[static_cast<std::size_t>(id)].topicImage);
    }

    const ConceptStripMarks marks = ConceptStripMarksFor(userData->playTime);
    if (nextConceptUI) nextConceptUI->SetSize(marks.small ? conceptSmallSize : conceptNormalSize);
    if (marks.liveOnFirst)
        if (NextConceptLevelItem* first = Item(0)) first->LevelLive();
    for (std::size_t i = 0; i < 3; ++i) {
        NextConceptLevelItem* item = Item(i);
        if (!item) continue;
        // A hidden marker keeps its marks: the third game's target is the hidden third marker.
        if (!marks.shown[i]) item->node().SetActive(false);
        if (item->levelTmp && marks.shown[i]) item->levelTmp->text = marks.labels[i];
        if (marks.passed[i]) item->LevelPass();
        if (marks.target[i]) item->LevelTarget();
    }
}

void UINextConceptHome::UILiveGame() {
    if (auto* target = Item(3)) target->LevelTarget();
    if (auto* live = Item(0)) live->LevelLive();
}

void UINextConceptHome::UISpecialGame() {
    if (auto* target = Item(0)) target->LevelTarget();
    if (auto* live = Item(1)) live->LevelLive();
}

void UINextConceptHome::UINormalGame() {
    if (!userData) return;
    // Progress shifts both marks one place towards the start: with none, the target is item 2 and
    // live is item 3; with some, they are items 1 and 2.
    const std::size_t p = userData->openTopicProgress > 0 ? 1 : 0;
    if (auto* target = Item(2 - p)) target->LevelTarget();
    if (auto* live = Item(3 - p)) live->LevelLive();
}

void UINextConceptHome::LoadConceptImage(const std::string& key) {
    if (conceptImage) widgets::ShowPicture(*conceptImage, key);
}
