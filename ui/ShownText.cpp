#include "ShownText.h"

namespace talvira {

namespace {

bool NeedsEscape(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F)  // C0, DEL and C1 controls (NEL among them)
         || c == 0x061C                        // Arabic letter mark
         || c == 0x200E || c == 0x200F         // left-to-right and right-to-left marks
         || c == 0x2028 || c == 0x2029         // line and paragraph separators
         || (c >= 0x202A && c <= 0x202E)       // embeddings and overrides
         || (c >= 0x2066 && c <= 0x2069);      // isolates
}

}  // namespace

QString ShownText(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const char32_t c : text.toUcs4()) {
    if (NeedsEscape(c)) {
      shown += QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'));
    } else {
      shown += QString::fromUcs4(&c, 1);
    }
  }
  return shown;
}

}  // namespace talvira
