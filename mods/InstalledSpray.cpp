// What a mod has installed as its spray now.
#include "mods/InstalledSpray.h"

#include "platform/Files.h"
#include "wad/Wad.h"

#include <cerrno>

namespace mods {

std::string GameSprayProblem(std::span<const std::uint8_t> bytes) {
  // The full reader checks every count, offset and size of the file against its bytes.
  if (bytes.size() > kMaxGameSprayBytes) return "the file is larger than the game reads";
  return wad::ReadWad(bytes).error;
}

InstalledSpray ReadInstalledSpray(const std::string& tempdecalPath) {
  InstalledSpray installed;
  const platform::ReadResult read = platform::ReadRegularFile(tempdecalPath, kMaxGameSprayBytes);
  if (read.error == ENOENT || read.error == ENOTDIR) return installed;
  installed.state = InstalledState::Damaged;
  if (read.error != 0) return installed;
  const std::span<const std::uint8_t> bytes(
      reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size());
  if (!GameSprayProblem(bytes).empty()) return installed;
  wad::SprayWadResult spray = wad::ReadSprayWad(bytes);
  if (!spray.texture) return installed;
  installed.texture = std::move(spray.texture->image);
  installed.state = read.writable ? InstalledState::GameOwn : InstalledState::Locked;
  return installed;
}

std::string_view InstalledWord(InstalledState state) {
  switch (state) {
  case InstalledState::Locked: return "locked";
  case InstalledState::GameOwn: return "the game's";
  case InstalledState::Damaged: return "damaged";
  case InstalledState::None: break;
  }
  return "none";
}

} // namespace mods
