/*
 * Assembles the help window: a tabbed side panel holding the contents tree and a search tab,
 * beside a text browser with back and forward buttons. The browser holds all navigation state.
 * Contents clicks, search results and ShowTopic all call setSource on it. Its sourceChanged signal
 * selects the matching contents item, and its history signals enable the buttons. The constructor
 * builds a HelpIndex over every contents page, which is queried whenever the search text changes.
 * Geometry is restored from a settings file at construction and saved on close or destruction, and
 * fitToScreen keeps a window about to be shown within its screen.
 */
#include "HelpWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "HelpBrowser.h"
#include "HelpTopics.h"
#include "SettingsFile.h"

namespace talvira {

namespace {

// The pages are taken in contents order, so the index's tie-break by page number follows the
// contents.
QStringList AllPages() {
  QStringList pages;
  for (const HelpTopics::Topic& topic : HelpTopics::All()) {
    pages.append(topic.page);
  }
  return pages;
}

// This data role holds a page's file name on both contents and search-result items.
constexpr int kPageRole = Qt::UserRole;

const QString kGeometryKey = QStringLiteral("help/geometry");
// Room for the window manager's frame before the window is shown and its
// frame known: a title bar and borders.
const QSize kFrameAllowance(16, 48);

}  // namespace

HelpWindow::HelpWindow(const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent), index_(AllPages()), settingsFile_(settingsFile) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(tr("Справка: Тальвира"));
  // The help never keeps the program running once the main window is closed.
  setAttribute(Qt::WA_QuitOnClose, false);

  backButton_ = new QToolButton;
  backButton_->setObjectName(QStringLiteral("HelpBack"));
  backButton_->setText(tr("Назад"));
  backButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  backButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  backButton_->setToolTip(tr("Назад (Alt+Стрелка влево)"));
  forwardButton_ = new QToolButton;
  forwardButton_->setObjectName(QStringLiteral("HelpForward"));
  forwardButton_->setText(tr("Вперёд"));
  forwardButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  forwardButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  forwardButton_->setToolTip(tr("Вперёд (Alt+Стрелка вправо)"));

  browser_ = new HelpBrowser;
  browser_->setObjectName(QStringLiteral("HelpPage"));
  browser_->setAccessibleName(tr("Страница справки"));
  // Links navigate inside the browser, so each one enters its history and fires sourceChanged.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);
  browser_->setLineWrapMode(QTextEdit::WidgetWidth);
  // Tab stays inside the page and moves between its links instead of leaving the browser.
  browser_->setTabChangesFocus(false);
  browser_->setTextInteractionFlags(Qt::TextBrowserInteraction);
  // Menu items in bold and the program's messages in italics, as the pages mark them.
  browser_->document()->setDefaultStyleSheet(
      QStringLiteral(".menu { font-weight: bold; } .msg { font-style: italic; }"));

  contents_ = new QTreeWidget;
  contents_->setObjectName(QStringLiteral("HelpContents"));
  contents_->setAccessibleName(tr("Содержание"));
  contents_->setHeaderHidden(true);
  buildContents();

  searchField_ = new QLineEdit;
  searchField_->setObjectName(QStringLiteral("HelpSearch"));
  searchField_->setAccessibleName(tr("Искать"));
  searchField_->setPlaceholderText(tr("Слова для поиска"));
  searchField_->setClearButtonEnabled(true);
  searchResults_ = new QListWidget;
  searchResults_->setObjectName(QStringLiteral("HelpSearchResults"));
  searchResults_->setAccessibleName(tr("Найденные разделы"));
  auto* searchPage = new QWidget;
  auto* searchLayout = new QVBoxLayout(searchPage);
  auto* searchLabel = new QLabel(tr("&Искать:"));
  // The label's & mnemonic moves focus to the search field.
  searchLabel->setBuddy(searchField_);
  searchLayout->addWidget(searchLabel);
  searchLayout->addWidget(searchField_);
  searchLayout->addWidget(searchResults_);

  sidePanel_ = new QTabWidget;
  sidePanel_->addTab(contents_, tr("Содержание"));
  // Tab index 1 is the search page; Search and the Find action switch to it by that index.
  sidePanel_->addTab(searchPage, tr("Поиск"));

  auto* pagePane = new QWidget;
  auto* pageLayout = new QVBoxLayout(pagePane);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(backButton_);
  buttons->addWidget(forwardButton_);
  buttons->addStretch();
  pageLayout->addLayout(buttons);
  pageLayout->addWidget(browser_);

  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(sidePanel_);
  splitter->addWidget(pagePane);
  // Narrowing the window narrows both sides, the page more.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 3);
  // These are starting widths in pixels; the geometry restored below covers only the window, not
  // the splitter.
  splitter->setSizes({300, 700});
  splitter->setChildrenCollapsible(false);
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(splitter);
  setCentralWidget(central);
  // This default size remains when the settings hold no geometry, because restoreGeometry fails on
  // empty data and changes nothing.
  resize(1000, 760);
  restoreGeometry(SettingsFile::Open(settingsFile_)->value(kGeometryKey).toByteArray());

  // Both buttons start disabled; the browser's history signals below switch them as back and
  // forward become possible.
  backButton_->setEnabled(false);
  forwardButton_->setEnabled(false);
  connect(backButton_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forwardButton_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::selectInContents);
  // Activation (Enter, double-click) and a single click both open the item; openContentsItem skips
  // the page already shown, so a click that fires both signals does not reload it.
  connect(contents_, &QTreeWidget::itemActivated, this, &HelpWindow::openContentsItem);
  connect(contents_, &QTreeWidget::itemClicked, this, &HelpWindow::openContentsItem);
  // textChanged searches on every edit; returnPressed repeats the search, which also selects the
  // first result again.
  connect(searchField_, &QLineEdit::textChanged, this, &HelpWindow::runSearch);
  connect(searchField_, &QLineEdit::returnPressed, this, &HelpWindow::runSearch);
  connect(searchResults_, &QListWidget::itemActivated, this, &HelpWindow::openSearchResult);
  connect(searchResults_, &QListWidget::itemClicked, this, &HelpWindow::openSearchResult);

  auto* back = new QAction(this);
  back->setShortcut(QKeySequence::Back);
  connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
  auto* forward = new QAction(this);
  forward->setShortcut(QKeySequence::Forward);
  connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
  auto* find = new QAction(this);
  find->setShortcut(QKeySequence::Find);
  // The platform's Find key switches to the search tab and selects the existing query, so typing
  // replaces it.
  connect(find, &QAction::triggered, this, [this] {
    sidePanel_->setCurrentIndex(1);
    searchField_->setFocus();
    searchField_->selectAll();
  });
  // The actions are added to the window itself, so their shortcuts work anywhere inside it without
  // a menu.
  addActions({back, forward, find});
}

HelpWindow::~HelpWindow() {
  // Still open as the program ends: its place is kept as for a closed one.
  if (isVisible()) saveGeometry();
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  // Geometry is saved before the base handler runs, while the window still has it.
  saveGeometry();
  QMainWindow::closeEvent(event);
}

void HelpWindow::saveGeometry() const {
  SettingsFile::Open(settingsFile_)->setValue(kGeometryKey, QMainWindow::saveGeometry());
}

void HelpWindow::fitToScreen() {
  const QScreen* screen = this->screen();
  // A window not yet placed may have no screen, so the primary screen is used; with no screen at
  // all nothing changes.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  // The frame is the outer geometry minus the client size, and it reads as zero until the window
  // is shown.
  QSize frame = frameGeometry().size() - size();
  // expandedTo keeps a larger measured frame but turns a 0x0 frame into 16x48.
  if (!isVisible()) frame = frame.expandedTo(kFrameAllowance);
  // The size only ever shrinks. With a 1280x720 available area, a 1000x760 window and a 16x48
  // frame, the height becomes 672 and the width stays 1000.
  const QSize fitted = size().boundedTo(available.size() - frame);
  if (fitted != size()) resize(fitted);
  // Moved by as little as brings the whole frame inside; a window that is
  // inside is left where it is.
  const QRect outer(pos(), size() + frame);
  QPoint place = outer.topLeft();
  // QRect::right is inclusive, hence the +1. After the resize, the frame fits the area, so the
  // upper bound is never below the lower one, as std::clamp requires. With an area from x 0 to
  // 1279 and an outer width of 1016, a window at x 400 moves to 264.
  place.setX(std::clamp(place.x(), available.left(), available.right() + 1 - outer.width()));
  place.setY(std::clamp(place.y(), available.top(), available.bottom() + 1 - outer.height()));
  if (place != outer.topLeft()) move(place);
}

void HelpWindow::buildContents() {
  QList<QTreeWidgetItem*> parents;
  for (const HelpTopics::Topic& topic : HelpTopics::All()) {
    // parents holds the chain of ancestors. Resizing it to the topic's depth drops the deeper
    // ones, so a depth-0 topic becomes top-level and a depth-2 topic nests under the last depth-1
    // item.
    parents.resize(topic.depth);
    auto* item =
        parents.isEmpty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.back());
    item->setText(0, topic.title);
    // selectInContents and openContentsItem map between items and pages through this value.
    item->setData(0, kPageRole, topic.page);
    parents.append(item);
  }
  contents_->expandAll();
}

void HelpWindow::ShowTopic(const QString& page) {
  browser_->setSource(HelpTopics::Url(page));
  // Only a hidden window is fitted, so a window already open is neither moved nor resized.
  if (!isVisible()) fitToScreen();
  show();
  // show() does not restore a minimised window; showNormal does.
  if (isMinimized()) {
    showNormal();
  }
  raise();
  activateWindow();
}

QString HelpWindow::CurrentPage() const {
  return HelpTopics::PageOf(browser_->source());
}

void HelpWindow::selectInContents(const QUrl& url) {
  // PageOf drops the anchor, so every anchor of a page selects the same item. A non-help URL gives
  // an empty name, which matches no item and leaves the selection as it was.
  const QString page = HelpTopics::PageOf(url);
  for (QTreeWidgetItemIterator it(contents_); *it != nullptr; ++it) {
    if ((*it)->data(0, kPageRole).toString() == page) {
      // setCurrentItem emits neither itemClicked nor itemActivated, so selecting the item does not
      // navigate again.
      contents_->setCurrentItem(*it);
      return;
    }
  }
}

void HelpWindow::openContentsItem(QTreeWidgetItem* item) {
  if (item == nullptr) {
    return;
  }
  const QString page = item->data(0, kPageRole).toString();
  // Clicking the page already shown, even when it is scrolled to an anchor, neither reloads it nor
  // adds to its history.
  if (page != CurrentPage()) {
    browser_->setSource(HelpTopics::Url(page));
  }
}

QStringList HelpWindow::Search(const QString& query) {
  // The query is kept for openSearchResult, which marks the first word of the query that produced
  // the list.
  lastQuery_ = query;
  searchResults_->clear();
  sidePanel_->setCurrentIndex(1);
  QStringList pages;
  for (const HelpIndex::Hit& hit : index_.Search(query)) {
    auto* item = new QListWidgetItem(HelpTopics::Title(hit.page), searchResults_);
    item->setData(kPageRole, hit.page);
    pages.append(hit.page);
  }
  // The placeholder appears only for a query with words in it; a query of only spaces or
  // punctuation leaves the list empty.
  if (pages.isEmpty() && !HelpIndex::Words(query).isEmpty()) {
    auto* item = new QListWidgetItem(tr("Ничего не найдено"), searchResults_);
    // Without flags the item cannot be selected, and runSearch and openSearchResult tell it apart
    // by ItemIsEnabled.
    item->setFlags(Qt::NoItemFlags);
  }
  return pages;
}

void HelpWindow::runSearch() {
  Search(searchField_->text());
  // setCurrentRow makes the first result current without opening it; only a click or activation
  // opens one.
  if (searchResults_->count() > 0 && (searchResults_->item(0)->flags() & Qt::ItemIsEnabled)) {
    searchResults_->setCurrentRow(0);
  }
}

void HelpWindow::openSearchResult() {
  QListWidgetItem* item = searchResults_->currentItem();
  // The current item is used rather than the signal's argument, because a click has already made
  // the clicked item current.
  if (item == nullptr || !(item->flags() & Qt::ItemIsEnabled)) {
    return;
  }
  browser_->setSource(HelpTopics::Url(item->data(kPageRole).toString()));
  // Marks the first place where the first query word occurs.
  const QStringList words = HelpIndex::Words(lastQuery_);
  if (!words.isEmpty()) {
    browser_->moveCursor(QTextCursor::Start);
    // find searches the shown text from the start with its default flags, which ignore case, for
    // the word in normalised form.
    browser_->find(words.first());
  }
}

}  // namespace talvira
