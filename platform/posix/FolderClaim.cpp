// The program folder's claims as flock(2) locks on the folder itself: shared for each running
// copy, exclusive for the one that cleans up. The kernel drops a copy's lock when it ends,
// however it ends, so no stale claim outlives a crash.
#include "platform/FolderClaim.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

int Flock(std::intptr_t handle, int operation) {
  int result = 0;
  do {
    result = ::flock(static_cast<int>(handle), operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

} // namespace

FolderClaim::FolderClaim(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  m_handle = fd;
  Flock(m_handle, LOCK_SH);
}

FolderClaim::~FolderClaim() {
  if (m_handle >= 0) ::close(static_cast<int>(m_handle));
}

bool FolderClaim::HoldAlone() {
  if (m_handle < 0) return true;
  return Flock(m_handle, LOCK_EX | LOCK_NB) == 0;
}

void FolderClaim::ShareAgain() {
  if (m_handle >= 0) Flock(m_handle, LOCK_SH);
}

} // namespace platform
