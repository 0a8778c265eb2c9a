/*
 * Keeps the Russian captions of the estimation methods in a table indexed by the Method value and
 * translates one on each request, so a caption follows whichever language is installed at the time
 * of the call.
 */
#include "MethodCaptions.h"

#include <QCoreApplication>
#include <iterator>

#include "MethodTable.h"

namespace talvira {

namespace {

// By method, in the order of MethodTable.
const char* const kCaptions[] = {
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "РЕКУР.МНК"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "МЕТОД СТОХ.АППРОКС."),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "МЕТОД КАЧМАЖА"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "МЕТОД ГРАДИЕНТА(КВ. Ф-ЦИЯ ПОТЕРЬ)"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "МЕТОД ГРАДИЕНТА(МОД. Ф-ЦИЯ ПОТЕРЬ)"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "УПРОЩЕННЫЙ АЛГ.(КВАДРАТИЧ. Ф-ЦИЯ ПОТЕРЬ)"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "УПРОЩЕННЫЙ АЛГ.(МОД. Ф-ЦИЯ ПОТЕРЬ)"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "ЗНАКОВЫЙ АЛГОРИТМ"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "РЕКУР.МНК С ЗАБЫВАНИЕМ"),
    QT_TRANSLATE_NOOP("talvira::MethodCaptions", "ФИЛЬТР КАЛМАНА"),
};

// A method added to MethodTable without a caption here stops the build instead of reading past the
// table.
static_assert(std::size(kCaptions) == MethodTable::kCount, "every method needs its caption");

}  // namespace

QString MethodCaptions::Caption(Method method) {
  const auto index = static_cast<std::size_t>(method);
  if (index >= std::size(kCaptions)) return QString();
  // The context must match the one given to QT_TRANSLATE_NOOP, or the lookup misses and the
  // Russian text comes back.
  return QCoreApplication::translate("talvira::MethodCaptions", kCaptions[index]);
}

}  // namespace talvira
