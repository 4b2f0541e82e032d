// The first line of a started program's standard error.
#include "platform/ErrorLine.h"

#include <algorithm>
#include <utility>

namespace platform {

void FirstErrorLine::Keep(const char* data, std::size_t size) {
  if (m_done) return;
  const char* end = std::find(data, data + size, '\n');
  if (end != data + size) m_done = true;
  // Cannot wrap below zero, since each append is capped by it: with 1000 bytes held, a 100-byte
  // piece adds 24.
  const std::size_t room = kMaxBytes - m_line.size();
  m_line.append(data, std::min<std::size_t>(static_cast<std::size_t>(end - data), room));
  if (m_line.size() >= kMaxBytes) m_done = true;
}

std::string FirstErrorLine::Take() {
  // The CR is dropped only here, as its LF may come in a later piece.
  if (!m_line.empty() && m_line.back() == '\r') m_line.pop_back();
  return std::move(m_line);
}

} // namespace platform
