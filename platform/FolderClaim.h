// Every running copy of Zavex claims its program folder for as long as it runs. A copy that
// starts while another runs must not clean up the temporaries an interrupted run left behind:
// they may be the other copy's files in the making, and taking them away leaves a mod with one
// new spray file and one old one.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class FolderClaim {
public:
  // Claims `folder` beside the other copies; waits while one of them holds it alone, which
  // lasts only as long as that copy's clean-up at start.
  explicit FolderClaim(const std::string& folder);
  ~FolderClaim();
  FolderClaim(const FolderClaim&) = delete;
  FolderClaim& operator=(const FolderClaim&) = delete;

  // Holds the folder alone when no other claim is on it, and says whether it does; a copy that
  // starts meanwhile waits until ShareAgain. A folder that cannot be opened has no other claim
  // to know of: true, as it was before there were claims.
  bool HoldAlone();
  void ShareAgain();

private:
  std::intptr_t m_handle = -1;
};

} // namespace platform
