/*
 * Passes the text of a handled error to FirebaseLog::Error.
 */
#include "data/CaughtError.h"

#include "data/diagnostics/FirebaseLog.h"

void ReportCaughtError(const std::string& text) { standardmodules::VxFirebase::FirebaseLog::Error(text); }
