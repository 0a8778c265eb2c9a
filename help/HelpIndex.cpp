/*
 * Builds an in-memory word index of the help pages and answers prefix queries from it. The
 * constructor turns each page's HTML into plain text with QTextDocument, splits it with Words, and
 * counts each word per page number, which is the page's position in pages_. Title words and a few
 * fixed abbreviations add extra weight to those counts. Search keeps only the pages that match
 * every query term, sums their counts and sorts the pages by that sum.
 */
#include "HelpIndex.h"

#include <QTextDocument>
#include <algorithm>

#include "HelpTopics.h"

namespace talvira {

QString HelpIndex::Normalise(const QString& text) {
  QString lower = text.toLower();
  lower.replace(QChar(0x0451), QChar(0x0435));  // ё -> е
  return lower;
}

// Text is normalised first, then split at any character that is not a letter or digit. A run of
// separators yields no empty words, and a word at the very end is appended after the loop:
// "Метод-Качмажа 2" gives метод, качмажа, 2.
QStringList HelpIndex::Words(const QString& text) {
  QStringList words;
  QString word;
  for (const QChar c : Normalise(text)) {
    if (c.isLetterOrNumber()) {
      word += c;
    } else if (!word.isEmpty()) {
      words.append(word);
      word.clear();
    }
  }
  if (!word.isEmpty()) {
    words.append(word);
  }
  return words;
}

namespace {

constexpr int kTitleWeight = 20;

}  // namespace

HelpIndex::HelpIndex(const QStringList& pages) : pages_(pages) {
  for (int i = 0; i < pages_.size(); ++i) {
    QTextDocument document;
    document.setHtml(HelpTopics::Source(pages_[i]));
    for (const QString& word : Words(document.toPlainText())) {
      // The page number is the index into pages_, which lets Search map each hit back to a file
      // name.
      ++words_[word][i];
    }
    // A word of the title counts as much as many mentions in the text.
    for (const QString& word : Words(HelpTopics::Title(pages_[i]))) {
      // A page with the word only in its title scores 20, more than a page that mentions it 19
      // times in its text.
      words_[word][i] += kTitleWeight;
    }
  }
  // The abbreviations the literature names the algorithms by lead to their
  // pages before any page that merely mentions them.
  const struct {
    const char* word;
    const char* page;
  } kAbbreviations[] = {
      {"rls", "rls.html"},
      {"мнк", "rls.html"},
      {"lms", "gradient-quadratic.html"},
      {"nlms", "kaczmarz.html"},
  };
  // This is 100, five titles' worth.
  constexpr int kAbbreviationWeight = 5 * kTitleWeight;
  for (const auto& abbreviation : kAbbreviations) {
    const int page = pages_.indexOf(QLatin1String(abbreviation.page));
    // A listed page missing from pages_ gets no entry, so indexOf's -1 never becomes a key.
    if (page >= 0) words_[QString::fromUtf8(abbreviation.word)][page] += kAbbreviationWeight;
  }
}

// Each term acts as a prefix, so every indexed word that starts with it adds its counts to a page.
std::vector<HelpIndex::Hit> HelpIndex::Search(const QString& query) const {
  const QStringList terms = Words(query);
  if (terms.isEmpty()) {
    return {};
  }
  // Per page: the occurrences of each term as the start of an indexed word.
  QHash<int, int> total;
  bool first = true;
  for (const QString& term : terms) {
    QHash<int, int> found;
    for (auto word = words_.cbegin(); word != words_.cend(); ++word) {
      if (word.key().startsWith(term)) {
        for (auto page = word->cbegin(); page != word->cend(); ++page) {
          found[page.key()] += page.value();
        }
      }
    }
    QHash<int, int> kept;
    for (auto page = found.cbegin(); page != found.cend(); ++page) {
      // The first term seeds the set of pages. Each later term keeps only pages already in total
      // and adds its own count to them. If метод* gives {5:12} and калман* gives {5:3, 9:4}, the
      // result is {5:15}.
      if (first || total.contains(page.key())) {
        kept[page.key()] = total.value(page.key()) + page.value();
      }
    }
    // Once a term matches none of the kept pages, total stays empty for every later term.
    total = kept;
    first = false;
  }
  std::vector<std::pair<int, int>> ranked(total.keyValueBegin(), total.keyValueEnd());
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    // Higher counts come first, and equal counts go by the smaller page number.
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::vector<Hit> hits;
  for (const auto& [page, count] : ranked) {
    hits.push_back({pages_[page], count});
  }
  return hits;
}

}  // namespace talvira
