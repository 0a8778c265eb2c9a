#include "ChartPage.h"

#include <QPushButton>

#include "ChartClipboard.h"
#include "ChartPainter.h"
#include "ChartPrinter.h"
#include "ErrorBox.h"

namespace talvira {

ChartPage::ChartPage(ResultChart::Kind kind, QPoint chartOrigin, const QString& printTitle,
                     ChartPrinter& printer)
    : chart_(new ResultChart(kind, this)),
      chartOrigin_(chartOrigin),
      printTitle_(printTitle),
      printer_(printer) {
  chart_->setGeometry(QRect(chartOrigin, ChartPainter::kPictureSize));
}

void ChartPage::AddButtons(const Button& print, const Button& bitmap, const Button& vector) {
  const Button* designs[] = {&print, &bitmap, &vector};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(designs[i]->caption, this);
    button->setObjectName(designs[i]->name);
    button->setGeometry(designs[i]->rect);
    // Enter closes the window, whichever button was clicked last.
    button->setAutoDefault(false);
    buttons_[i] = button;
    buttonPlaces_[i] = designs[i]->rect.topLeft();
  }
  connect(buttons_[0], &QPushButton::clicked, this, &ChartPage::print);
  connect(buttons_[1], &QPushButton::clicked, this, &ChartPage::copyBitmap);
  connect(buttons_[2], &QPushButton::clicked, this, &ChartPage::copyVector);
}

void ChartPage::LayOut(QSize grow, int buttonShift) {
  chart_->setGeometry(QRect(chartOrigin_, ChartPainter::kPictureSize + grow));
  for (int i = 0; i < 3; ++i) {
    if (buttons_[i] != nullptr) {
      buttons_[i]->move(buttonPlaces_[i] + QPoint(buttonShift, grow.height()));
    }
  }
}

void ChartPage::print() {
  ErrorBox::Guard(window(), [this] { printer_.Print(*chart_, printTitle_); });
}

void ChartPage::copyBitmap() {
  ErrorBox::Guard(window(), [this] { ChartClipboard::CopyBitmap(*chart_); });
}

void ChartPage::copyVector() {
  ErrorBox::Guard(window(), [this] { ChartClipboard::CopyVector(*chart_); });
}

}  // namespace talvira
