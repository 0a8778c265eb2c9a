#pragma once

#include <functional>
#include <utility>

namespace talvira {

// Runs an action when the scope ends, also when an error ends it: the
// run-time controls of a dialog go away whatever the outcome.
class ScopeExit {
 public:
  explicit ScopeExit(std::function<void()> action) : action_(std::move(action)) {}
  ~ScopeExit() { action_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  std::function<void()> action_;
};

}  // namespace talvira
