// The tests' hooks into the host layer, kept once for both hosts: each side's file code asks
// them through platform/HookedCalls.h.
#include "platform/HookedCalls.h"

#include "platform/ErrorNumbers.h"

#include <functional>
#include <mutex>
#include <utility>

namespace platform {

namespace hooks {

namespace {

// Replacements are prepared on several threads at once; each hook is asked by one at a time.
struct Hooks {
  std::mutex writeMutex;
  std::function<std::error_code(const std::string&)> writeError;
  std::mutex observerMutex;
  std::function<void(FileCall, const std::string&)> observer;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

} // namespace

std::atomic<bool> g_observing{false};

int WriteErrorFor(const std::string& path) {
  Hooks& hooks = TheHooks();
  const std::lock_guard<std::mutex> lock(hooks.writeMutex);
  return hooks.writeError ? NumberFromError(hooks.writeError(path)) : 0;
}

void NoteObservedCall(FileCall call, const char* path) {
  Hooks& hooks = TheHooks();
  const std::lock_guard<std::mutex> lock(hooks.observerMutex);
  if (hooks.observer) hooks.observer(call, path);
}

} // namespace hooks

void SetRefuseWriteForTests(std::function<bool(const std::string& path)> refuse) {
  if (!refuse) return SetWriteErrorForTests({});
  SetWriteErrorForTests([refuse = std::move(refuse)](const std::string& path) {
    return refuse(path) ? std::make_error_code(std::errc::permission_denied) : std::error_code();
  });
}

void SetWriteErrorForTests(std::function<std::error_code(const std::string& path)> error) {
  hooks::Hooks& hooks = hooks::TheHooks();
  const std::lock_guard<std::mutex> lock(hooks.writeMutex);
  hooks.writeError = std::move(error);
}

void SetFileCallObserverForTests(std::function<void(FileCall, const std::string&)> observe) {
  hooks::Hooks& hooks = hooks::TheHooks();
  const std::lock_guard<std::mutex> lock(hooks.observerMutex);
  hooks::g_observing.store(static_cast<bool>(observe), std::memory_order_relaxed);
  hooks.observer = std::move(observe);
}

} // namespace platform
