#pragma once

#include <QWidget>

#include "HelpIndex.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QTabWidget;

namespace talvira {

// The help: contents tree and search on the left, the page on the right, back
// and forward above it. A window of its own, never modal, so that it stays
// usable beside the program's dialogs.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the window with that page ("plant.html", "run.html#gamma") and
  // brings it to the front.
  void ShowTopic(const QString& page);
  // Runs a search and lists the pages found; returns their file names.
  QStringList Search(const QString& query);

  QTextBrowser* Browser() const { return browser_; }
  QTreeWidget* Contents() const { return contents_; }
  QLineEdit* SearchField() const { return searchField_; }
  QListWidget* SearchResults() const { return searchResults_; }
  QToolButton* BackButton() const { return backButton_; }
  QToolButton* ForwardButton() const { return forwardButton_; }
  // The page shown, without its anchor.
  QString CurrentPage() const;

 private:
  void buildContents();
  void selectInContents(const QUrl& url);
  void openContentsItem(QTreeWidgetItem* item);
  void runSearch();
  void openSearchResult();

  HelpIndex index_;
  QTabWidget* sidePanel_;
  QTreeWidget* contents_;
  QLineEdit* searchField_;
  QListWidget* searchResults_;
  QTextBrowser* browser_;
  QToolButton* backButton_;
  QToolButton* forwardButton_;
  QString lastQuery_;
};

}  // namespace talvira
