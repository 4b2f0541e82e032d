// Fuzzes the settings file reader: any bytes read, written back and read again give the same
// entries (the writer's own output is a fixed point of the reader).
#include "settings/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CSettingsFile first;
  first.Parse(std::string(reinterpret_cast<const char*>(data), size));
  const std::string written = first.Text();
  CSettingsFile second;
  second.Parse(written);
  if (second.Text() != written) std::abort();
  std::string value;
  first.GetValue("SprayFolder", value);
  return 0;
}
