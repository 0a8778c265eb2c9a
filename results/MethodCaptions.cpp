/*
 * Gives the fixed caption of a method number 0 to 7, as literal text without translation; any
 * other number gives an empty string.
 */
#include "MethodCaptions.h"

namespace talvira {

QString MethodCaptions::Caption(std::uint8_t method) {
  switch (method) {
    case 0:
      return QStringLiteral("РЕКУР.МНК");
    case 1:
      return QStringLiteral("МЕТОД СТОХ.АППРОКС.");
    case 2:
      return QStringLiteral("МЕТОД КАЧМАЖА");
    case 3:
      return QStringLiteral("МЕТОД ГРАДИЕНТА(КВ. Ф-ЦИЯ ПОТЕРЬ)");
    case 4:
      return QStringLiteral("МЕТОД ГРАДИЕНТА(МОД. Ф-ЦИЯ ПОТЕРЬ)");
    case 5:
      return QStringLiteral("УПРОЩЕННЫЙ АЛГ.(КВАДРАТИЧ. Ф-ЦИЯ ПОТЕРЬ)");
    case 6:
      return QStringLiteral("УПРОЩЕННЫЙ АЛГ.(МОД. Ф-ЦИЯ ПОТЕРЬ)");
    case 7:
      return QStringLiteral("ЗНАКОВЫЙ АЛГОРИТМ");
    // Numbers past 7 get no caption rather than an error.
    default:
      return QString();
  }
}

}  // namespace talvira
