/*
 * Gives three ad networks explicit numbers, whatever order they are listed in.
 */
#pragma once

namespace StandardModule {

enum class AdNetworkType { ApplovinMax = 0, Admob = 1, IronSource = 2 };

}  // namespace StandardModule
