/*
 * Collects every readable string of a window by walking its widget tree depth first. AddTree
 * visits a widget with AddWidget, then recurses into direct children that are not windows of their
 * own, except menus, which count as popups of this window. AddWidget reads the generic captions
 * and tips, then whatever each matching widget class holds; each qobject_cast test is independent.
 * Actions are expanded by AddAction, which descends into submenus. Add drops empty strings and
 * prefixes each text with its owner's object name, so removeDuplicates merges two entries only
 * when owner and text both match.
 */
#include "VisibleTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace talvira {

namespace {

void Add(QStringList& texts, const QObject* owner, const QString& text) {
  // Owner "Edit1" with text "5" gives "Edit1: 5"; an unnamed owner gives ": 5". Empty texts add
  // nothing.
  if (!text.isEmpty()) texts << owner->objectName() + QStringLiteral(": ") + text;
}

void AddAction(QStringList& texts, const QAction* action) {
  Add(texts, action, action->text());
  Add(texts, action, action->toolTip());
  Add(texts, action, action->statusTip());
  // A submenu adds its title under the menu's own object name, then each of its items recursively.
  // A menu reached both this way and as a child widget is listed twice, and the copies merge
  // later.
  if (const QMenu* menu = action->menu()) {
    Add(texts, menu, menu->title());
    for (const QAction* item : menu->actions()) AddAction(texts, item);
  }
}

// Starts from the invisible root, so top-level items are included. Every column of every item is
// credited to the tree widget's name.
void AddTreeItems(QStringList& texts, const QWidget* tree, const QTreeWidgetItem* parent) {
  for (int i = 0; i < parent->childCount(); ++i) {
    const QTreeWidgetItem* item = parent->child(i);
    for (int c = 0; c < item->columnCount(); ++c) Add(texts, tree, item->text(c));
    AddTreeItems(texts, tree, item);
  }
}

void AddWidget(QStringList& texts, const QWidget* widget) {
  Add(texts, widget, widget->windowTitle());
  Add(texts, widget, widget->toolTip());
  Add(texts, widget, widget->accessibleName());
  Add(texts, widget, widget->accessibleDescription());
  Add(texts, widget, widget->statusTip());
  // The casts below are separate ifs, not else-ifs, so a widget matching more than one class adds
  // the texts of each.
  if (const auto* label = qobject_cast<const QLabel*>(widget)) Add(texts, widget, label->text());
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    Add(texts, widget, button->text());
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    Add(texts, widget, edit->text());
    Add(texts, widget, edit->placeholderText());
  }
  if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
    Add(texts, widget, edit->toPlainText());
  }
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) {
    Add(texts, widget, edit->toPlainText());
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(widget)) Add(texts, widget, box->title());
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
    for (int i = 0; i < combo->count(); ++i) Add(texts, widget, combo->itemText(i));
  }
  if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
    for (int i = 0; i < tabs->count(); ++i) {
      Add(texts, widget, tabs->tabText(i));
      Add(texts, widget, tabs->tabToolTip(i));
    }
  }
  // Header items and cells are null where none were set, so each one is checked before it is read.
  if (const auto* table = qobject_cast<const QTableWidget*>(widget)) {
    for (int c = 0; c < table->columnCount(); ++c) {
      if (const QTableWidgetItem* item = table->horizontalHeaderItem(c)) {
        Add(texts, widget, item->text());
      }
    }
    for (int r = 0; r < table->rowCount(); ++r) {
      if (const QTableWidgetItem* item = table->verticalHeaderItem(r)) {
        Add(texts, widget, item->text());
      }
      for (int c = 0; c < table->columnCount(); ++c) {
        if (const QTableWidgetItem* item = table->item(r, c)) Add(texts, widget, item->text());
      }
    }
  }
  if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
    for (int i = 0; i < list->count(); ++i) Add(texts, widget, list->item(i)->text());
  }
  if (const auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
    for (int c = 0; c < tree->columnCount(); ++c) {
      Add(texts, widget, tree->headerItem()->text(c));
    }
    // The header row is read above; this adds the items beneath it, at any depth.
    AddTreeItems(texts, widget, tree->invisibleRootItem());
  }
  if (const auto* menu = qobject_cast<const QMenu*>(widget)) Add(texts, widget, menu->title());
  // The actions shown on the widget (menu bar, menus, tool buttons, context
  // menus) and those it owns without showing them yet.
  for (const QAction* action : widget->actions()) AddAction(texts, action);
  // Only direct children, because actions owned deeper belong to child widgets, which AddTree
  // visits on their own. An action both added to this widget and owned by it is listed twice, then
  // merged.
  for (const QAction* action : widget->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
    AddAction(texts, action);
  }
}

void AddTree(QStringList& texts, const QWidget* widget) {
  AddWidget(texts, widget);
  // Direct children only: the recursion supplies the depth, so each widget is visited once.
  for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Windows of their own (dialogs parented to this one) are walked on their
    // own; a menu is a popup of this window.
    if (!child->isWindow() || qobject_cast<const QMenu*>(child) != nullptr) AddTree(texts, child);
  }
}

}  // namespace

bool HasCyrillic(const QString& text) {
  for (const QChar c : text) {
    // One Cyrillic-script character is enough. Digits and punctuation have the Common script and
    // never count.
    if (c.script() == QChar::Script_Cyrillic) return true;
  }
  return false;
}

QStringList VisibleTexts(const QWidget* window) {
  QStringList texts;
  AddTree(texts, window);
  texts.removeDuplicates();  // a tool tip that repeats its action's text
  return texts;
}

QStringList CyrillicTexts(const QWidget* window) {
  QStringList found;
  for (const QString& text : VisibleTexts(window)) {
    // The whole "objectName: text" entry is tested, so a Cyrillic object name would also match.
    if (HasCyrillic(text)) found << text;
  }
  return found;
}

}  // namespace talvira
