// Where a printed chart lands on the page: measured on what is painted, not
// taken from the placement arithmetic.

#include <gtest/gtest.h>

#include <QHash>
#include <QImage>
#include <QPrintEngine>
#include <QPrinter>
#include <algorithm>
#include <string>

#include "ChartPrinter.h"
#include "FloatError.h"
#include "ResultChart.h"

namespace talvira {
namespace {

// A colour no chart paints: whatever differs from it was painted.
const QColor kUnpainted(255, 0, 255);

// "(x, y) w x h", readable in a failure message.
std::string Text(const QRect& rect) {
  return "(" + std::to_string(rect.x()) + ", " + std::to_string(rect.y()) + ") " +
         std::to_string(rect.width()) + " x " + std::to_string(rect.height());
}

QRect PaintedArea(const QImage& image) {
  int left = image.width();
  int top = image.height();
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != kUnpainted) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The chart's picture fills exactly the page less 15 % of its width on the
// left and on the right and 15 % of its height at the top and at the bottom,
// white parts of the background included.
TEST(ChartPrinterTest, ChartFillsThePageLessFifteenPercentOnEachSide) {
  struct Case {
    ResultChart::Kind kind;
    const char* name;
    QSize page;
    QRect chart;
  } cases[] = {
      {ResultChart::Kind::Transient, "transient, 1000 x 700", {1000, 700}, {150, 105, 700, 490}},
      {ResultChart::Kind::Parameter, "parameter, 1000 x 700", {1000, 700}, {150, 105, 700, 490}},
      // About the size of an A4 page in landscape at 96 dots per inch.
      {ResultChart::Kind::Transient, "transient, 1120 x 780", {1120, 780}, {168, 117, 784, 546}},
      {ResultChart::Kind::Parameter, "parameter, 1120 x 780", {1120, 780}, {168, 117, 784, 546}},
      // Smaller than the chart on the screen: the picture is squeezed.
      {ResultChart::Kind::Parameter, "parameter, 600 x 400", {600, 400}, {90, 60, 420, 280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultChart chart(c.kind, nullptr);
    QCPGraph* series = chart.AddSeries(QStringLiteral("Объект"), Qt::red, 2);
    for (int k = 0; k < 50; ++k) series->addData(k, (k % 7) * 0.1);
    chart.ShowOpeningView();
    chart.replot();

    QImage page(c.page, QImage::Format_RGB32);
    page.fill(kUnpainted);
    ASSERT_TRUE(ChartPrinter::DrawPage(chart, page));
    EXPECT_EQ(Text(PaintedArea(page)), Text(c.chart));
  }
}

// A printer driver that cannot turn the page: it takes every setting but the
// orientation, and counts the pages it is asked for.
class PortraitOnlyEngine : public QPrintEngine {
 public:
  bool newPage() override {
    ++pages;
    return false;
  }
  bool abort() override { return true; }
  int metric(QPaintDevice::PaintDeviceMetric) const override { return 0; }
  QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }
  void setProperty(PrintEnginePropertyKey key, const QVariant& value) override {
    if (key != PPK_Orientation && key != PPK_QPageLayout) properties_.insert(key, value);
  }
  QVariant property(PrintEnginePropertyKey key) const override {
    if (key == PPK_QPageLayout) return QVariant::fromValue(layout_);
    if (key == PPK_Orientation) return QVariant::fromValue(layout_.orientation());
    return properties_.value(key);
  }

  int pages = 0;

 private:
  const QPageLayout layout_{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()};
  QHash<PrintEnginePropertyKey, QVariant> properties_;
};

class PortraitOnlyPrinter : public QPrinter {
 public:
  explicit PortraitOnlyPrinter(PortraitOnlyEngine& engine) { setEngines(&engine, nullptr); }
};

// The printer refuses landscape: the job stops before it starts, with the
// message for that case, and the printer keeps its orientation.
TEST(ChartPrinterTest, PrinterThatCannotTurnThePageIsReported) {
  ResultChart chart(ResultChart::Kind::Transient, nullptr);
  PortraitOnlyEngine engine;
  PortraitOnlyPrinter printer(engine);
  std::string message;
  try {
    ChartPrinter::PrintLandscape(printer, chart, QStringLiteral("Chart1"));
  } catch (const ProgramError& error) {
    message = error.what();
  }
  EXPECT_EQ(message, "Operation not supported on selected printer");
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_EQ(engine.pages, 0);
  EXPECT_FALSE(engine.property(QPrintEngine::PPK_DocumentName).isValid()) << "a job was begun";
}

}  // namespace
}  // namespace talvira
