#include "platform/PlayerText.h"

#include <QCoreApplication>

namespace platform {

std::string PlayerText(const char* context, const char* source,
                       std::initializer_list<std::string_view> args, int n) {
  // Qt's own arg() would take each argument through UTF-16 and lose a path's bytes that are no
  // UTF-8, so the pattern is filled in here.
  const std::string pattern =
      QCoreApplication::translate(context, source, nullptr, n).toStdString();
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const auto index = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
      text += args.begin()[index];
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

} // namespace platform
