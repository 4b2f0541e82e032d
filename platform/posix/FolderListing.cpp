// Reading a folder on POSIX calls.
#include "platform/FolderListing.h"

#include "platform/FolderPattern.h"

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

void VisitFolder(const std::string& pattern,
                 const std::function<void(const FolderEntryView&)>& visit) {
  const FolderPattern split = SplitFolderPattern(pattern);
  // readdir itself: a spray folder holds thousands of entries, and building a path object for
  // each one cost several times the read of the folder.
  DIR* dir = ::opendir(split.folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    if (!MatchesPattern(name, split.namePattern)) continue;
    bool isFolder = entry->d_type == DT_DIR;
    bool isRegular = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      // The entry's type is not known from the folder alone, or it is a link: a link counts as
      // what it points to, the way the file system's own tests answer.
      const std::string path = (split.hasFolder ? split.folder : std::string("./")) + entry->d_name;
      struct stat st {};
      const bool known = ::stat(path.c_str(), &st) == 0;
      isFolder = known && S_ISDIR(st.st_mode);
      isRegular = known && S_ISREG(st.st_mode);
    }
    visit({name, isFolder, isRegular});
  }
  ::closedir(dir);
}

} // namespace platform
