#include "MethodCaptions.h"

#include <QCoreApplication>

namespace talvira {

namespace {

const char* const kCaptions[MethodCaptions::kCount] = {
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "РЕКУР.МНК"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "МЕТОД СТОХ.АППРОКС."),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "МЕТОД КАЧМАЖА"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "МЕТОД ГРАДИЕНТА(КВ. Ф-ЦИЯ ПОТЕРЬ)"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "МЕТОД ГРАДИЕНТА(МОД. Ф-ЦИЯ ПОТЕРЬ)"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "УПРОЩЕННЫЙ АЛГ.(КВАДРАТИЧ. Ф-ЦИЯ ПОТЕРЬ)"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "УПРОЩЕННЫЙ АЛГ.(МОД. Ф-ЦИЯ ПОТЕРЬ)"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "ЗНАКОВЫЙ АЛГОРИТМ"),
};

}  // namespace

QString MethodCaptions::Caption(std::uint8_t method) {
  if (method >= kCount) return QString();
  return QCoreApplication::translate("talvira::MethodCaptions", kCaptions[method]);
}

}  // namespace talvira
