#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace talvira {

// Every text a user can read on a window and its children: the caption,
// labels, buttons, fields, tabs, table headers and cells, menus, tool tips
// and accessible names. Each entry is "objectName: text".
QStringList VisibleTexts(const QWidget* window);

// The entries of VisibleTexts() that contain a Cyrillic letter.
QStringList CyrillicTexts(const QWidget* window);

}  // namespace talvira
