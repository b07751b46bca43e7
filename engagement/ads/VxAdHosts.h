#pragma once

// Registers the house-ad hosts as object templates: "VxBannerBottom",
// "VxBannerTop" (the own banner) and "VxInterstitial" (the own full-screen
// ad), each with one creative for every other game of the maker.
void RegisterVxAdHosts();
