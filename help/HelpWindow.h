#pragma once

#include <QMainWindow>
#include <QString>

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
// and forward above it. A main window of its own (a frame to assistive
// technology), never modal, so that it stays usable beside the program's
// dialogs. It opens where and as large as it was last closed, always inside
// the available area of its screen.
class HelpWindow : public QMainWindow {
  Q_OBJECT
 public:
  // `settingsFile` keeps the window's geometry; empty: the user's settings.
  explicit HelpWindow(const QString& settingsFile = QString(), QWidget* parent = nullptr);
  ~HelpWindow() override;

  // Shows the window with that page ("plant.html", "run.html#gamma") and
  // brings it to the front.
  void ShowTopic(const QString& page);
  // Runs a search and lists the pages found; returns their file names. The
  // field searches as it is typed into; an empty query lists nothing.
  QStringList Search(const QString& query);

  QTextBrowser* Browser() const { return browser_; }
  QTreeWidget* Contents() const { return contents_; }
  QLineEdit* SearchField() const { return searchField_; }
  QListWidget* SearchResults() const { return searchResults_; }
  QToolButton* BackButton() const { return backButton_; }
  QToolButton* ForwardButton() const { return forwardButton_; }
  // The page shown, without its anchor.
  QString CurrentPage() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildContents();
  // Inside the available area of the screen it is on, frame included.
  void fitToScreen();
  void saveGeometry() const;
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
  QString settingsFile_;
};

}  // namespace talvira
