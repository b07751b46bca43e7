#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

namespace platform::ads {

// One placeholder advertisement of the mediation stand-in: a made-up
// advertiser with its lines and colours, and a picture drawn in code.
struct AdCreative {
  std::string id;  // the creative identifier the SDK reports
  std::string advertiser, headline, callToAction;
  engine::Color background, accent;
  std::shared_ptr<engine::Texture2D> picture;  // square, drawn on first use
};

// The stand-in's whole inventory, in a fixed order.
const std::vector<AdCreative>& AdCreatives();

}  // namespace platform::ads
