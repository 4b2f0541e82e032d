# The sources of the host layer: the portable ones in platform/, and those on the host's own
# calls, from platform/posix/ or platform/windows/ as the target system says. Everything that
# touches the host is here, so the rest of the build is the same for every target.
set(ZAVEX_PLATFORM_SOURCES
  platform/Paths.cpp
  platform/FolderListing.cpp
  platform/KeyValues.cpp
  platform/SteamLocator.cpp
  platform/FreeFileName.cpp
  platform/TempNames.cpp
  platform/RunningGames.cpp
  platform/HookedCalls.cpp
  platform/ReplacementNames.cpp
  platform/ErrorLine.cpp
  platform/FileErrors.cpp)
set(ZAVEX_PLATFORM_HOST_LIBS)
if(WIN32)
  list(APPEND ZAVEX_PLATFORM_SOURCES
    platform/windows/WinText.cpp
    platform/windows/Paths.cpp
    platform/windows/FolderListing.cpp
    platform/windows/Files.cpp
    platform/windows/FileReplacement.cpp
    platform/windows/Process.cpp
    platform/windows/RunningGames.cpp
    platform/windows/SmallFiles.cpp
    platform/windows/SteamRegistry.cpp
    platform/windows/Arguments.cpp
    platform/windows/FolderClaim.cpp)
  # RegGetValueW lives in advapi32, CommandLineToArgvW in shell32; the rest is kernel32.
  set(ZAVEX_PLATFORM_HOST_LIBS advapi32 shell32)
else()
  list(APPEND ZAVEX_PLATFORM_SOURCES
    platform/posix/Paths.cpp
    platform/posix/FolderListing.cpp
    platform/posix/Files.cpp
    platform/posix/FileReplacement.cpp
    platform/posix/Process.cpp
    platform/posix/RunningGames.cpp
    platform/posix/SmallFiles.cpp
    platform/posix/SteamRegistry.cpp
    platform/posix/Arguments.cpp
    platform/posix/FolderClaim.cpp)
endif()
