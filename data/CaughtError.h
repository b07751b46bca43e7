#pragma once
#include <string>

// Reports an error that a store caught and handled. Goes to the engine's
// error log until the crash log takes these reports.
void ReportCaughtError(const std::string& text);
