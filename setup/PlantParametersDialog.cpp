/*
 * Builds the parameter dialog around the chosen order. BuildRows makes one label and field per
 * PlantSetup row; BuildPicture loads the order's picture below them, sets the dialog's height and
 * moves the buttons to match. ReadRows stores each field back. Rows and picture are created for
 * each showing and deleted by DestroyRows and DestroyPicture.
 */
#include "PlantParametersDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "PictureFile.h"
#include "PlantSetup.h"

namespace talvira {

namespace {

// Half the height, rounded to the nearest integer with halves to the even one.
int HalfRoundedToEven(int value) {
  // For non-negative values: 7 gives half 3, odd, so 4; 5 gives 2, kept; 245 gives 122.
  const int half = value / 2;
  return (value % 2 != 0 && half % 2 != 0) ? half + 1 : half;
}

}  // namespace

PlantParametersDialog::PlantParametersDialog(QWidget* parent)
    : ModalDialog(QString(13, QChar(' ')) + tr("Введите параметры объекта"), 362, 362, parent) {
  setObjectName(QStringLiteral("Form3"));
  AddOkButton(240, 56, 75, 49);
  AddCancelButton(240, 120, 73, 49);
  setTabOrder(OkButton(), CancelButton());
  SetActivationFocus(OkButton());
}

PlantParametersDialog::Layout PlantParametersDialog::LayoutFor(int order) {
  Layout layout{};
  // For order 1, RowTop(4) is 110, so the picture starts at 145 and the dialog is 245 high; middle
  // 122 puts OK at 42 and Cancel at 112. For order 2, 295 and 147 are odd, so middle is 148.
  layout.pictureTop = RowTop(2 * order + 2) + 35;
  layout.pictureWidth = order == 1 ? 200 : 281;
  layout.outerHeight = layout.pictureTop + 100;
  const int middle = HalfRoundedToEven(layout.outerHeight);
  layout.okTop = middle - 80;
  layout.cancelTop = middle - 10;
  return layout;
}

void PlantParametersDialog::BuildRows(const ExperimentSetup& setup, char separator) {
  DestroyRows();
  // Each new field is chained after the previous one, starting after Cancel, so tabbing reaches
  // the fields after the buttons.
  QWidget* previous = CancelButton();
  for (int row = 1; row <= PlantSetup::RowCount(setup); ++row) {
    auto* label = new QLabel(QString::fromStdString(PlantSetup::RowCaption(setup, row)), Client());
    label->setObjectName(QStringLiteral("ParamLabel%1").arg(row));
    label->move(21, RowTop(row));
    label->adjustSize();
    auto* edit =
        new QLineEdit(QString::fromStdString(PlantSetup::RowText(setup, row, separator)), Client());
    edit->setObjectName(QStringLiteral("ParamEdit%1").arg(row));
    edit->setGeometry(50, RowTop(row), 121, 21);
    label->setBuddy(edit);
    label->show();
    edit->show();
    setTabOrder(previous, edit);
    previous = edit;
    labels_.push_back(label);
    edits_.push_back(edit);
  }
}

void PlantParametersDialog::BuildPicture(const ExperimentSetup& setup) {
  DestroyPicture();
  const Layout layout = LayoutFor(setup.PlantOrder);
  picture_ = new QLabel(Client());
  picture_->setObjectName(QStringLiteral("OrderPicture"));
  picture_->setGeometry(24, layout.pictureTop, layout.pictureWidth, 49);
  // Drawn at its own size from the top-left corner and clipped.
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture_->setScaledContents(false);
  picture_->hide();
  // If loading throws, picture_ already holds the label, so a later DestroyPicture still removes
  // it.
  picture_->setPixmap(PictureFile::Load(QString::fromStdString(PlantSetup::PictureName(setup))));
  picture_->show();
  // Only the height follows the order; the width is kept.
  SetOuterSize(OuterSize().width(), layout.outerHeight);
  OkButton()->move(OkButton()->x(), layout.okTop);
  CancelButton()->move(CancelButton()->x(), layout.cancelTop);
}

void PlantParametersDialog::ReadRows(ExperimentSetup& setup, char separator) const {
  for (size_t i = 0; i < edits_.size(); ++i) {
    // Rows passed to StoreRow are numbered from 1, as BuildRows numbers them.
    PlantSetup::StoreRow(setup, static_cast<int>(i) + 1, edits_[i]->text().toStdString(),
                         separator);
  }
}

void PlantParametersDialog::DestroyPicture() {
  delete picture_;
  picture_ = nullptr;
}

void PlantParametersDialog::DestroyRows() {
  for (QLabel* label : labels_) {
    delete label;
  }
  for (QLineEdit* edit : edits_) {
    delete edit;
  }
  labels_.clear();
  edits_.clear();
}

}  // namespace talvira
