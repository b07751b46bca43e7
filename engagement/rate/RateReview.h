#pragma once

// The hand-off from the rate prompts to the store's in-app review flow of the
// application manager (its request and launch each postpone the rate gate).
namespace RateReview {
void ShowStoreReview();
}
