/*
 * Keeps one shared set of hooks, created on first use.
 */
#include "core/FrameworkHooks.h"

namespace StandardModule {

FrameworkHooks& Hooks() {
  static FrameworkHooks hooks;
  return hooks;
}

}  // namespace StandardModule
