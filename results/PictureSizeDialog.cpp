/*
 * A dialog with two spin boxes filled with the size it is given; Save accepts and Cancel rejects
 * it, and Size reads both fields as they stand at that moment.
 */
#include "PictureSizeDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace talvira {

namespace {

// The spin box keeps its value within 16 to 10000: a requested 20000 shows as 10000.
QSpinBox* SizeField(int value, const char* name) {
  auto* field = new QSpinBox;
  field->setObjectName(QString::fromLatin1(name));
  field->setRange(PictureSizeDialog::kMinimum, PictureSizeDialog::kMaximum);
  field->setValue(value);
  return field;
}

}  // namespace

PictureSizeDialog::PictureSizeDialog(QSize size, QWidget* parent)
    : QDialog(parent),
      width_(SizeField(size.width(), "PictureWidth")),
      height_(SizeField(size.height(), "PictureHeight")) {
  setObjectName(QStringLiteral("PictureSizeDialog"));
  setWindowTitle(tr("Размер рисунка PNG"));
  // The form layout parents the fields, the note and the button box, which are made without a
  // parent.
  auto* layout = new QFormLayout(this);
  auto* note =
      new QLabel(tr("Размер рисунка в пикселях. График займет его целиком, "
                    "насколько позволяют его пропорции."));
  note->setWordWrap(true);
  layout->addRow(note);
  layout->addRow(tr("&Ширина:"), width_);
  layout->addRow(tr("&Высота:"), height_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addRow(buttons);
  // Focus and selection on the width, so typing replaces its value at once.
  width_->setFocus();
  width_->selectAll();
}

// The values are read whether the dialog was accepted or not; the caller decides by the dialog's
// result.
QSize PictureSizeDialog::Size() const {
  return QSize(width_->value(), height_->value());
}

}  // namespace talvira
