#include "battle/widgets/UINextConceptHome.h"

// Not built yet: every operation does nothing.
#pragma GCC diagnostic ignored "-Wunused-parameter"
void NextConceptLevelItem::LevelPass() {}
void NextConceptLevelItem::LevelTarget() {}
void NextConceptLevelItem::LevelLive() {}
void UINextConceptHome::StartShow() {}
void UINextConceptHome::UILiveGame() {}
void UINextConceptHome::UISpecialGame() {}
void UINextConceptHome::UINormalGame() {}
