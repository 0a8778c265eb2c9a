/*
 * A results page holding one ResultChart and four buttons that act on it. AddButtons builds the
 * print, bitmap and vector buttons from their designs, adds the save button, and wires each to a
 * slot that forwards to ChartPictureSaver or ChartClipboard. LayOut resizes the chart and moves
 * the buttons from their remembered designed places, and PlaceSaveButton repositions the save
 * button after every layout and resize. buttons_ stays null until AddButtons runs, so layout calls
 * made earlier leave the buttons alone.
 */
#include "ChartPage.h"

#include <QPushButton>
#include <QResizeEvent>

#include "ChartClipboard.h"
#include "ChartPainter.h"
#include "ChartPictureSaver.h"
#include "ChartPrinter.h"
#include "ErrorBox.h"

namespace talvira {

ChartPage::ChartPage(ResultChart::Kind kind, QPoint chartOrigin, const QString& printTitle,
                     ChartPrinter& printer, ChartPictureSaver& saver)
    : chart_(new ResultChart(kind, this)),
      chartOrigin_(chartOrigin),
      printTitle_(printTitle),
      printer_(printer),
      saver_(saver) {
  chart_->setGeometry(QRect(chartOrigin, ChartPainter::kPictureSize));
}

void ChartPage::AddButtons(const Button& print, const Button& bitmap, const Button& vector) {
  // This order fixes indices 0 to 2, which the accessors and the connections below rely on.
  const Button* designs[] = {&print, &bitmap, &vector};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(designs[i]->caption, this);
    button->setObjectName(designs[i]->name);
    button->setGeometry(designs[i]->rect);
    // Enter closes the window, whichever button was clicked last.
    button->setAutoDefault(false);
    buttons_[i] = button;
    // Keeping the designed place lets repeated LayOut calls shift from the design instead of
    // adding up.
    buttonPlaces_[i] = designs[i]->rect.topLeft();
  }
  auto* save = new QPushButton(tr("Сохранить рисунок…"), this);
  // "PrintButton2" -> "SavePictureButton2"; the transient page's is "SavePictureButton".
  QString name = print.name;
  name.replace(QStringLiteral("PrintButton"), QStringLiteral("SavePictureButton"));
  // When the print name lacks "PrintButton", the replacement changes nothing and the fixed name is
  // used.
  save->setObjectName(name == print.name ? QStringLiteral("SavePictureButton") : name);
  save->setToolTip(tr("Сохранить график в файл: PNG, SVG или PDF"));
  save->setAutoDefault(false);
  // Width from its own caption, height matched to the vector button's.
  save->resize(save->sizeHint().width(), vector.rect.height());
  buttons_[3] = save;
  connect(buttons_[0], &QPushButton::clicked, this, &ChartPage::print);
  connect(buttons_[1], &QPushButton::clicked, this, &ChartPage::copyBitmap);
  connect(buttons_[2], &QPushButton::clicked, this, &ChartPage::copyVector);
  connect(save, &QPushButton::clicked, this, &ChartPage::savePicture);
  PlaceSaveButton();
}

// Example: vector button right edge 419 puts the save button at 436. If it would stick out past
// the page and print starts at 400 with a save width of 150, then before is 234. The button moves
// there only if the room 218..384 touches no other direct child. Otherwise it stays at 436.
void ChartPage::PlaceSaveButton() {
  QPushButton* save = buttons_[3];
  if (save == nullptr) return;
  constexpr int kGap = 16;
  const QRect last = buttons_[2]->geometry();
  QPoint place(last.right() + 1 + kGap, last.top());
  const int before = buttons_[0]->geometry().left() - kGap - save->width();
  // Only when the right-hand place overflows the page and the left place keeps at least kGap from
  // the edge.
  if (place.x() + save->width() > width() && before >= kGap) {
    const QRect room(before - kGap, last.top(), save->width() + kGap, last.height());
    bool free = true;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child != save && child->geometry().intersects(room)) free = false;
    }
    if (free) place.setX(before);
  }
  save->move(place);
}

void ChartPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceSaveButton();
}

void ChartPage::LayOut(QSize grow, int buttonShift) {
  chart_->setGeometry(QRect(chartOrigin_, ChartPainter::kPictureSize + grow));
  for (int i = 0; i < 3; ++i) {
    if (buttons_[i] != nullptr) {
      // Down by exactly as much as the chart grew in height.
      buttons_[i]->move(buttonPlaces_[i] + QPoint(buttonShift, grow.height()));
    }
  }
  PlaceSaveButton();
}

void ChartPage::print() {
  // The saver checks for a default printer first and offers saving instead.
  saver_.PrintOrOfferSave(printer_, *chart_, printTitle_);
}

void ChartPage::savePicture() {
  saver_.SaveWithDialog(*chart_);
}

void ChartPage::copyBitmap() {
  // Captures this; the error box goes over the top-level window, not the page.
  ErrorBox::Guard(window(), [this] { ChartClipboard::CopyBitmap(*chart_); });
}

void ChartPage::copyVector() {
  ErrorBox::Guard(window(), [this] { ChartClipboard::CopyVector(*chart_); });
}

}  // namespace talvira
