#include "VisibleTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace talvira {

namespace {

void Add(QStringList& texts, const QObject* owner, const QString& text) {
  if (!text.isEmpty()) texts << owner->objectName() + QStringLiteral(": ") + text;
}

void AddActions(QStringList& texts, const QWidget* widget) {
  for (const QAction* action : widget->actions()) {
    Add(texts, action, action->text());
    Add(texts, action, action->toolTip());
    if (const QMenu* menu = action->menu()) {
      Add(texts, menu, menu->title());
      AddActions(texts, menu);
    }
  }
}

void AddWidget(QStringList& texts, const QWidget* widget) {
  Add(texts, widget, widget->windowTitle());
  Add(texts, widget, widget->toolTip());
  Add(texts, widget, widget->accessibleName());
  Add(texts, widget, widget->accessibleDescription());
  Add(texts, widget, widget->statusTip());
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
  if (qobject_cast<const QMenuBar*>(widget) != nullptr) AddActions(texts, widget);
}

void AddTree(QStringList& texts, const QWidget* widget) {
  AddWidget(texts, widget);
  for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Windows of their own (dialogs parented to this one) are walked on their own.
    if (!child->isWindow()) AddTree(texts, child);
  }
}

}  // namespace

QStringList VisibleTexts(const QWidget* window) {
  QStringList texts;
  AddTree(texts, window);
  texts.removeDuplicates();  // a tool tip that repeats its action's text
  return texts;
}

QStringList CyrillicTexts(const QWidget* window) {
  QStringList found;
  for (const QString& text : VisibleTexts(window)) {
    for (const QChar c : text) {
      if (c.script() == QChar::Script_Cyrillic) {
        found << text;
        break;
      }
    }
  }
  return found;
}

}  // namespace talvira
