// The program's profile in the registry store: the bars' state, and the customised controls a
// layout file brings (kept as hex text: the store holds no binary values).
#pragma once

#include <QByteArray>
#include <optional>

inline constexpr const char* kBarsKey =
    "HKEY_CURRENT_USER\\Software\\KIRV-browsim\\browsim\\CommandBars";
inline constexpr const char* kControlsKey =
    "HKEY_CURRENT_USER\\Software\\KIRV-browsim\\browsim\\CommandBars-Controls";

// The bytes kept under `name`; none when the value is not there.
std::optional<QByteArray> ProfileBytes(const char* key, const char* name);
bool SetProfileBytes(const char* key, const char* name, const QByteArray& bytes);
