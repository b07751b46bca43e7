#pragma once
#include <deque>
#include <mutex>
#include <string>

// The hang report as far as the start-up feeds it: the start-up timer and the
// breadcrumbs of recent states, newest last.
class AndroidANRInfo {
 public:
  static constexpr size_t MaxBreadcrumbs = 32;

  static AndroidANRInfo& Instance();
  void StartAppStartUp();
  void EndAppStartUp();
  void NewStateEvent(const std::string& state);

  std::deque<std::string> Breadcrumbs() const;
  bool InAppStartUp() const;
  double AppStartUpSeconds() const;  // of the last finished start-up, -1 before
  void Clear();

 private:
  mutable std::mutex lock_;
  std::deque<std::string> breadcrumbs_;
  double startedAt_ = -1;
  double startUpSeconds_ = -1;
};
