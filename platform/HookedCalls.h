// What the host layer's two sides ask of the tests' hooks (platform/TestHooks.h): the error a
// test chose for a write, and the note of a host call a test counts. One store for both hosts.
#pragma once

#include "platform/TestHooks.h"

#include <atomic>
#include <string>

namespace platform::hooks {

// The error number a test chose for a write to `path`; 0 when none is set or it lets the write
// go on.
int WriteErrorFor(const std::string& path);

// Tells a test's observer of a host call. Inline and one relaxed load while no test watches,
// since every open and stat of the file layer passes here.
extern std::atomic<bool> g_observing;
void NoteObservedCall(FileCall call, const char* path);
inline void NoteCall(FileCall call, const char* path) {
  if (g_observing.load(std::memory_order_relaxed)) NoteObservedCall(call, path);
}

} // namespace platform::hooks
