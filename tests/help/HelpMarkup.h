#pragma once

#include <QString>
#include <QStringList>

namespace talvira {

// What the help pages mark with a class ("menu", "msg", "in", ...): the texts
// the tests hold against the program's own.
class HelpMarkup {
 public:
  // The texts of the elements of that class on a page, in order; a minus
  // sign reads as a hyphen.
  static QStringList Marked(const QString& page, const QString& cssClass);
  // The same over several pages, page after page.
  static QStringList Marked(const QStringList& pages, const QString& cssClass);
};

}  // namespace talvira
