#include "EngineText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <vector>

#include "ShownText.h"

namespace talvira {

namespace {

// Every text the engine (and the picture loader) shows, as it phrases it; %1
// stands for the number or the quoted input. The English phrasings of the
// arithmetic and number-entry messages are the program's own: their English
// translation is the same text.
constexpr const char* kEnginePhrasings[] = {
    QT_TRANSLATE_NOOP("EngineText", "Порядок левой и правой части не может быть меньше 0"),
    QT_TRANSLATE_NOOP("EngineText", "Сумма порядков левой и правой части не может быть больше %1"),
    QT_TRANSLATE_NOOP("EngineText", "Число отсчетов ИПФ не может быть меньше 0"),
    QT_TRANSLATE_NOOP("EngineText", "Число отсчетов ИПФ не может быть больше %1"),
    QT_TRANSLATE_NOOP("EngineText", "ВведитеTETA%1:"),
    QT_TRANSLATE_NOOP("EngineText", "Floating point division by zero"),
    QT_TRANSLATE_NOOP("EngineText", "Invalid floating point operation"),
    QT_TRANSLATE_NOOP("EngineText", "Floating point overflow"),
    QT_TRANSLATE_NOOP("EngineText", "'%1' is not a valid integer value"),
    QT_TRANSLATE_NOOP("EngineText", "'%1' is not a valid floating point value"),
    QT_TRANSLATE_NOOP("EngineText", "Plant order %1 is outside 1..3"),
    QT_TRANSLATE_NOOP("EngineText", "File not found"),
    QT_TRANSLATE_NOOP("EngineText", "Bitmap image is not valid"),
};

struct Phrasing {
  const char* source;
  QRegularExpression pattern;
};

// The whole text must match; %1 takes anything, quotes included, since the
// quoted input is whatever was typed.
const std::vector<Phrasing>& Phrasings() {
  static const std::vector<Phrasing> phrasings = [] {
    std::vector<Phrasing> list;
    for (const char* source : kEnginePhrasings) {
      const QStringList pieces = QString::fromUtf8(source).split(QStringLiteral("%1"));
      QStringList escaped;
      for (const QString& piece : pieces) {
        escaped.append(QRegularExpression::escape(piece));
      }
      list.push_back({source, QRegularExpression(QRegularExpression::anchoredPattern(
                                                     escaped.join(QStringLiteral("(.*)"))),
                                                 QRegularExpression::DotMatchesEverythingOption)});
    }
    return list;
  }();
  return phrasings;
}

}  // namespace

QString EngineText::Translate(const QString& text) {
  for (const Phrasing& phrasing : Phrasings()) {
    const QRegularExpressionMatch match = phrasing.pattern.match(text);
    if (!match.hasMatch()) {
      continue;
    }
    const QString translated = QCoreApplication::translate("EngineText", phrasing.source);
    // The quoted input may be anything that was typed or pasted.
    return match.lastCapturedIndex() >= 1 ? translated.arg(ShownText(match.captured(1)))
                                          : translated;
  }
  return text;
}

}  // namespace talvira
