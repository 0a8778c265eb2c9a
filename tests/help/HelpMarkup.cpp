/*
 * Collects the inner text of every element with a given class attribute from the help page sources
 * that HelpTopics::Source returns, for one page or for a list of pages, with each minus sign
 * U+2212 turned into an ASCII hyphen.
 */
#include "HelpMarkup.h"

#include <QRegularExpression>

#include "HelpTopics.h"

namespace talvira {

QStringList HelpMarkup::Marked(const QString& page, const QString& cssClass) {
  // The backreference \1 requires the closing tag to repeat the opening one. The lazy .*? together
  // with DotMatchesEverythingOption stops at the first such closing tag, even across line breaks.
  const QRegularExpression element(QStringLiteral("<(\\w+) class=\"%1\">(.*?)</\\1>").arg(cssClass),
                                   QRegularExpression::DotMatchesEverythingOption);
  QStringList texts;
  for (const QRegularExpressionMatch& m : element.globalMatch(HelpTopics::Source(page))) {
    texts.append(m.captured(2).replace(QChar(0x2212), QChar('-')));
  }
  return texts;
}

QStringList HelpMarkup::Marked(const QStringList& pages, const QString& cssClass) {
  QStringList texts;
  for (const QString& page : pages) texts.append(Marked(page, cssClass));
  return texts;
}

}  // namespace talvira
