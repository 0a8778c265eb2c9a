#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>
#include <vector>

namespace talvira {

// The help's table of contents: every page in reading order, its title and
// its depth in the contents tree, and which page explains which window.
class HelpTopics {
  Q_DECLARE_TR_FUNCTIONS(HelpTopics)

 public:
  struct Topic {
    QString page;  // file name in the help's resources, "plant.html"
    QString title;
    int depth;  // 0 for a part of the help, 1 for its chapters
  };

  // Opened by "АЛГОРИТМЫ ИДЕНТИФИКАЦИИ" and "ОПИСАНИЕ ИНТЕРФЕЙСА ПРОГРАММЫ".
  static const QString kAlgorithms;
  static const QString kInterface;

  // In the current language.
  static std::vector<Topic> All();
  // The title of a page, or an empty string for a page not in the contents.
  static QString Title(const QString& page);

  // The page (with an anchor where one page explains several windows) for a
  // window's object name ("Form3"); the interface overview for any other.
  static QString ForWindow(const QString& objectName);

  // "qrc:/help/pages/plant.html", or "qrc:/help/en/pages/plant.html" in
  // English (the Russian page while a language has no page of that name); a
  // page may carry an anchor ("run.html#gamma").
  static QUrl Url(const QString& page);
  // The page's file name, without the anchor, for a help URL; empty otherwise.
  static QString PageOf(const QUrl& url);
  // The HTML source of the page Url() leads to; empty if there is none.
  static QString Source(const QString& page);
  // The resource a help URL stands for: a language's picture that it has not
  // taken for itself yet ("qrc:/help/en/images/x.png") is the Russian one.
  static QUrl Resource(const QUrl& url);
};

}  // namespace talvira
