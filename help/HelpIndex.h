#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace talvira {

// Full-text search over the help pages: a word index built once from the
// pages' plain text. A query matches the pages that hold every query word at
// the start of some word of theirs, so "Качмаж" finds "Качмажа" and "alpha"
// finds "ALPHA"; case and the letter ё do not matter. The usual abbreviations
// of the algorithms (RLS, МНК, LMS, NLMS) find their pages first.
class HelpIndex {
 public:
  struct Hit {
    QString page;
    int count;  // occurrences of the query words on the page
  };

  // Indexes the given pages (file names of the help's resources).
  explicit HelpIndex(const QStringList& pages);

  // Pages in decreasing order of occurrences, ties in contents order.
  std::vector<Hit> Search(const QString& query) const;

  // Lower case, ё as е: the form in which words are indexed and looked up.
  static QString Normalise(const QString& text);
  static QStringList Words(const QString& text);

 private:
  QStringList pages_;
  // word -> (page number -> occurrences)
  QHash<QString, QHash<int, int>> words_;
};

}  // namespace talvira
