#pragma once

namespace Localization {

// Fills the framework core's localization hooks: whether localization is
// active, and, when the asset manager starts, the localization manager
// (created then) attaching its bundle handler.
void InstallLocalizationHooks();

}  // namespace Localization
