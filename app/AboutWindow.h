#pragma once

#include "ModalDialog.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace talvira {

// The About window.
class AboutWindow : public ModalDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  // The lines of the description, as the window shows them.
  static QStringList DescriptionLines();

 private:
  QFrame* panel_;
  QPlainTextEdit* descriptionText_;
  QLabel* platformLabel_;
  QLabel* authorLabel_;
};

}  // namespace talvira
