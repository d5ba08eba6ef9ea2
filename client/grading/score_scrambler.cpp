// The score record scrambler.
#include "client/grading/score_scrambler.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/win/codepage.h"

namespace {

// k0..k3: the key's last four characters, last first; zeros for a short key.
std::array<uint8_t, 4> KeyBytes(std::string_view key) {
  std::array<uint8_t, 4> k{};
  if (key.size() > 3)
    for (size_t i = 0; i < 4; ++i) k[i] = static_cast<uint8_t>(key[key.size() - 1 - i]);
  return k;
}

}  // namespace

std::string EncodeText(std::string_view plain, std::string_view key) {
  const std::array<uint8_t, 4> k = KeyBytes(key);
  std::string out;
  out.reserve(plain.size() * 2);
  for (size_t i = 0; i < plain.size(); ++i) {
    const unsigned b = static_cast<uint8_t>(static_cast<uint8_t>(plain[i]) + k[i % 4]);
    out += static_cast<char>('A' + b / 26);
    out += static_cast<char>('A' + b % 26);
  }
  return out;
}

std::string DecodeText(std::string_view encoded, std::string_view key) {
  const std::array<uint8_t, 4> k = KeyBytes(key);
  std::string out;
  out.reserve(encoded.size() / 2);
  for (size_t i = 0; i < encoded.size() / 2; ++i) {
    const unsigned d = static_cast<uint8_t>(encoded[2 * i]);
    const unsigned c = static_cast<uint8_t>(encoded[2 * i + 1]);
    // 26 (d - 'A') + (c - 'A') taken mod 256, kept unsigned for letters outside "A".."Z".
    const auto b = static_cast<uint8_t>(c + 26 * d + 37);
    out += static_cast<char>(static_cast<uint8_t>(b - k[i % 4]));
  }
  return out;
}

namespace {

// The score string a record holds under the code's UTF-8 key, when it holds one there and not
// under the GBK key: a record stored before the key followed the wire.
std::optional<std::string> UnderUtf8Key(std::string_view stored, std::string_view examCode,
                                        const std::string& underGbk) {
  const std::string gbkKey = win::Utf8ToGbk(examCode);
  if (gbkKey == examCode || IsScoreString(underGbk)) return std::nullopt;
  std::string plain = DecodeText(stored, examCode);
  if (!IsScoreString(plain)) return std::nullopt;
  return plain;
}

}  // namespace

std::string EncodeScore(std::string_view scoreString, std::string_view examCode) {
  return EncodeText(scoreString, win::Utf8ToGbk(examCode));
}

bool IsScoreString(std::string_view text) {
  // Each item: digits, "-", an optional "-" sign, digits.
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > from;
  };
  while (true) {
    if (!digits() || i >= text.size() || text[i++] != '-') return false;
    if (i < text.size() && text[i] == '-') ++i;
    if (!digits()) return false;
    if (i == text.size()) return true;
    if (text[i++] != '|') return false;
  }
}

std::string DecodeScore(std::string_view stored, std::string_view examCode) {
  std::string plain = DecodeText(stored, win::Utf8ToGbk(examCode));
  if (std::optional<std::string> old = UnderUtf8Key(stored, examCode, plain)) return *old;
  return plain;
}

std::string ScoreForServer(std::string_view stored, std::string_view examCode) {
  const std::string plain = DecodeText(stored, win::Utf8ToGbk(examCode));
  if (std::optional<std::string> old = UnderUtf8Key(stored, examCode, plain))
    return EncodeScore(*old, examCode);
  return std::string(stored);
}
