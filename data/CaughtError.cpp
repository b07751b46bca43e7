#include "data/CaughtError.h"

#include "engine/Log.h"

void ReportCaughtError(const std::string& text) { engine::Debug::LogError(text); }
