#include "data/AndroidANRInfo.h"

#include "engine/Clock.h"

AndroidANRInfo& AndroidANRInfo::Instance() {
  static AndroidANRInfo info;
  return info;
}

void AndroidANRInfo::StartAppStartUp() {
  std::lock_guard guard(lock_);
  startedAt_ = engine::CurrentClock().MonotonicSeconds();
}

void AndroidANRInfo::EndAppStartUp() {
  std::lock_guard guard(lock_);
  if (startedAt_ < 0) return;
  startUpSeconds_ = engine::CurrentClock().MonotonicSeconds() - startedAt_;
  startedAt_ = -1;
}

void AndroidANRInfo::NewStateEvent(const std::string& state) {
  std::lock_guard guard(lock_);
  breadcrumbs_.push_back(state);
  if (breadcrumbs_.size() > MaxBreadcrumbs) breadcrumbs_.pop_front();
}

std::deque<std::string> AndroidANRInfo::Breadcrumbs() const {
  std::lock_guard guard(lock_);
  return breadcrumbs_;
}

bool AndroidANRInfo::InAppStartUp() const {
  std::lock_guard guard(lock_);
  return startedAt_ >= 0;
}

double AndroidANRInfo::AppStartUpSeconds() const {
  std::lock_guard guard(lock_);
  return startUpSeconds_;
}

void AndroidANRInfo::Clear() {
  std::lock_guard guard(lock_);
  breadcrumbs_.clear();
  startedAt_ = startUpSeconds_ = -1;
}
