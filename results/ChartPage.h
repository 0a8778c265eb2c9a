#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include "ResultChart.h"

class QPushButton;

namespace talvira {

class ChartPictureSaver;
class ChartPrinter;

// A page of the results window with a chart and, under it, its three buttons:
// print, copy as a bitmap, copy as a vector picture, and after them
// "Сохранить рисунок…". The buttons act on this page's chart; a failure is
// shown in an error box over the window.
class ChartPage : public QWidget {
  Q_OBJECT
 public:
  // A button's object name, caption and designed place.
  struct Button {
    QString name;
    QString caption;
    QRect rect;
  };

  // The chart at its designed place, `chartOrigin`, at the picture size.
  // `printTitle` names the print job.
  ChartPage(ResultChart::Kind kind, QPoint chartOrigin, const QString& printTitle,
            ChartPrinter& printer, ChartPictureSaver& saver);

  // Made after the widgets the page shows before them, in this order for Tab.
  void AddButtons(const Button& print, const Button& bitmap, const Button& vector);

  ResultChart* Chart() const { return chart_; }
  QPushButton* PrintButton() const { return buttons_[0]; }
  QPushButton* BitmapButton() const { return buttons_[1]; }
  QPushButton* VectorButton() const { return buttons_[2]; }
  // Made with the other three, after them in the Tab order.
  QPushButton* SaveButton() const { return buttons_[3]; }

  // The chart grown by `grow` beyond the picture size; the buttons moved down
  // by as much as the chart grew, and right by `buttonShift`. The save button
  // follows the copy buttons where the page has room for it, else it takes
  // the free room left of the print button.
  void LayOut(QSize grow, int buttonShift);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void print();
  void copyBitmap();
  void copyVector();
  void savePicture();
  void PlaceSaveButton();

  ResultChart* chart_;
  QPoint chartOrigin_;
  QString printTitle_;
  ChartPrinter& printer_;
  ChartPictureSaver& saver_;
  QPushButton* buttons_[4] = {};
  QPoint buttonPlaces_[3];
};

}  // namespace talvira
