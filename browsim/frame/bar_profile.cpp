// The bars' profile in the registry store, as hex text.
#include "browsim/frame/bar_profile.h"

#include "platform/win/registry.h"

std::optional<QByteArray> ProfileBytes(const char* key, const char* name) {
  const auto text = win::RegQueryString(key, name);
  if (!text) return std::nullopt;
  return QByteArray::fromHex(QByteArray::fromStdString(*text));
}

bool SetProfileBytes(const char* key, const char* name, const QByteArray& bytes) {
  return win::RegSetString(key, name, bytes.toHex().toStdString());
}
