#include "ChartPrinter.h"

#include <QPrinterInfo>
#include "QCustomPlotInclude.h"

#include "ChartPainter.h"
#include "FloatError.h"
#include "ScopeExit.h"

namespace talvira {

const char* const ChartPrinter::kNoDefaultPrinter =
    "There is no default printer currently selected";

ChartPrinter::ChartPrinter() = default;

void ChartPrinter::Print(QCustomPlot& chart, const QString& jobName) {
  const QPageLayout::Orientation remembered = printer_.pageLayout().orientation();
  const ScopeExit restore([this, remembered] { printer_.setPageOrientation(remembered); });
  printer_.setPageOrientation(QPageLayout::Landscape);
  PrintOnePage(chart, jobName);
}

void ChartPrinter::PrintOnePage(QCustomPlot& chart, const QString& jobName) {
  const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
  if (defaultPrinter.isNull()) {
    throw ProgramError(kNoDefaultPrinter);
  }
  if (printer_.printerName() != defaultPrinter.printerName()) {
    const QPageLayout::Orientation orientation = printer_.pageLayout().orientation();
    printer_.setPrinterName(defaultPrinter.printerName());
    printer_.setPageOrientation(orientation);
  }
  printer_.setOutputFormat(QPrinter::NativeFormat);
  printer_.setDocName(jobName);
  printer_.setCopyCount(1);
  printer_.setFromTo(0, 0);

  const double width = printer_.width();
  const double height = printer_.height();
  const QRectF target(width * kMargin, height * kMargin, width * (1 - 2 * kMargin),
                      height * (1 - 2 * kMargin));
  // Without a usable printer, painting cannot start.
  if (!ChartPainter::DrawVectorized(chart, printer_, target)) {
    throw ProgramError(kNoDefaultPrinter);
  }
}

}  // namespace talvira
