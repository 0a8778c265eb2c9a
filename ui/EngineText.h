#pragma once

#include <QString>
#include <string>

namespace talvira {

// The engine speaks no Qt, so its messages and row labels come as plain
// UTF-8 text. This maps such a text back to the engine's phrasing with its
// numbers or quoted input as %1, and shows that phrasing in the installed
// language. A text that is not the engine's comes back as it is.
class EngineText {
 public:
  static QString Translate(const QString& text);
  static QString Translate(const std::string& text) {
    return Translate(QString::fromStdString(text));
  }
};

}  // namespace talvira
