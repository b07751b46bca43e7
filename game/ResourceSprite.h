#pragma once
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"

// A shipped sprite by resource path ("Country/Brazil"): the PNG file
// <assets>/<path>.png. Nothing when it is missing or not a readable PNG.
std::shared_ptr<engine::Sprite> LoadResourceSprite(const std::string& path);
