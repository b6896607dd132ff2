#include "gameplay/GamePlay2.h"

engine::Ref<GamePlay2> GamePlay2::Instance;

void GamePlay2::GiveReward() {}
