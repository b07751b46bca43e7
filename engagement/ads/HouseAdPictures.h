#pragma once
#include <memory>

#include "engagement/ads/GameLinking.h"
#include "engine/assets/Texture2D.h"

// The picture of one of the maker's other games for its house ads, drawn in
// code on first use; none for this game.
std::shared_ptr<engine::Sprite> HouseAdPicture(GameLinking::Games game);
