#pragma once

#include <QString>
#include <cstdint>

namespace talvira {

// The estimation methods as the menu "МЕТОД ОЦЕНКИ" names them, for the
// comparison's dialog, legends and table.
class MethodCaptions {
 public:
  static constexpr int kCount = 8;
  // Methods 0..7; empty for any other value.
  static QString Caption(std::uint8_t method);
};

}  // namespace talvira
