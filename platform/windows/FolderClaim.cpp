// The program folder's claims as byte-range locks (LockFileEx) on the folder itself, opened
// with backup semantics as folders must be: shared for each running copy, exclusive for the one
// that cleans up. Windows drops a copy's locks when it ends, so no stale claim outlives a crash.
// A shared lock cannot become exclusive in place: it is let go and the exclusive one tried,
// and the shared one taken back when that fails.
#include "platform/FolderClaim.h"

#include "platform/windows/WinText.h"

#include <windows.h>

namespace platform {

namespace {

HANDLE AsHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

bool Lock(std::intptr_t handle, DWORD flags) {
  OVERLAPPED at{};
  return LockFileEx(AsHandle(handle), flags, 0, 1, 0, &at) != 0;
}

void Unlock(std::intptr_t handle) {
  OVERLAPPED at{};
  UnlockFileEx(AsHandle(handle), 0, 1, 0, &at);
}

} // namespace

FolderClaim::FolderClaim(const std::string& folder) {
  const HANDLE handle = CreateFileW(windows::HostPath(folder).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  m_handle = reinterpret_cast<std::intptr_t>(handle);
  if (!Lock(m_handle, 0)) {
    // A folder that takes no locks cannot tell the copies apart: as before there were claims.
    CloseHandle(handle);
    m_handle = -1;
  }
}

FolderClaim::~FolderClaim() {
  if (m_handle != -1) CloseHandle(AsHandle(m_handle));
}

bool FolderClaim::HoldAlone() {
  if (m_handle == -1) return true;
  Unlock(m_handle);
  if (Lock(m_handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY)) return true;
  Lock(m_handle, 0);
  return false;
}

void FolderClaim::ShareAgain() {
  if (m_handle == -1) return;
  Unlock(m_handle);
  Lock(m_handle, 0);
}

} // namespace platform
