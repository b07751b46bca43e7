#pragma once
#include <string>

// Reports an error that a store caught and handled: logged, and sent to the
// crash reporter as a non-fatal report.
void ReportCaughtError(const std::string& text);
