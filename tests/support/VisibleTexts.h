#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace talvira {

// Whether the text has a Cyrillic letter.
bool HasCyrillic(const QString& text);

// Every text a user can read on a window and its children: the caption,
// labels, buttons, fields and text areas, lists and trees, tabs, table headers
// and cells, menus and actions (with their status tips), tool tips and
// accessible names. Windows of their own (dialogs parented to this one) are
// left out; the window's menus are in. Each entry is "objectName: text".
QStringList VisibleTexts(const QWidget* window);

// The entries of VisibleTexts() that contain a Cyrillic letter.
QStringList CyrillicTexts(const QWidget* window);

}  // namespace talvira
