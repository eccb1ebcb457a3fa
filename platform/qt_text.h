#pragma once
// The program's texts (UTF-8) as Qt strings. Internal to `platform`.

#include <QString>

#include <string_view>

namespace platform {

inline QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace platform
