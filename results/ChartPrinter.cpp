#include "ChartPrinter.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QPrinterInfo>
#include <optional>
#include <string>

#include "QCustomPlotInclude.h"

#include "ChartPainter.h"
#include "FloatError.h"
#include "ScopeExit.h"

namespace talvira {

namespace {

// Qt's CUPS back end sends the finished job to the queue and drops the
// server's answer. libcups keeps the answer to the last request of this
// thread, and the back end has loaded libcups into the process: read it there.
std::optional<std::string> QueueError() {
  void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (cups == nullptr) {
    return std::nullopt;  // not printing through CUPS
  }
  const ScopeExit close([cups] { dlclose(cups); });
  using LastError = int (*)();
  using LastErrorString = const char* (*)();
  const auto lastError = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
  const auto lastErrorString =
      reinterpret_cast<LastErrorString>(dlsym(cups, "cupsLastErrorString"));
  // IPP statuses from 0x0400 on are client, server and CUPS errors.
  constexpr int kFirstError = 0x0400;
  if (lastError == nullptr || lastErrorString == nullptr || lastError() < kFirstError) {
    return std::nullopt;
  }
  const char* text = lastErrorString();
  return std::string(text != nullptr ? text : "");
}

}  // namespace

const char* const ChartPrinter::kNoDefaultPrinter =
    QT_TRANSLATE_NOOP("talvira::ChartPrinter", "There is no default printer currently selected");
const char* const ChartPrinter::kOrientationNotSupported =
    QT_TRANSLATE_NOOP("talvira::ChartPrinter", "Operation not supported on selected printer");

ChartPrinter::ChartPrinter() = default;

void ChartPrinter::Print(QCustomPlot& chart, const QString& jobName) {
  const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
  if (defaultPrinter.isNull()) {
    throw ProgramError(
        QCoreApplication::translate("talvira::ChartPrinter", kNoDefaultPrinter).toStdString());
  }
  if (printer_.printerName() != defaultPrinter.printerName()) {
    const QPageLayout::Orientation orientation = printer_.pageLayout().orientation();
    printer_.setPrinterName(defaultPrinter.printerName());
    printer_.setPageOrientation(orientation);
  }
  PrintLandscape(printer_, chart, jobName);
}

void ChartPrinter::PrintLandscape(QPrinter& printer, QCustomPlot& chart, const QString& jobName) {
  const QPageLayout::Orientation remembered = printer.pageLayout().orientation();
  const ScopeExit restore([&printer, remembered] { printer.setPageOrientation(remembered); });
  if (!printer.setPageOrientation(QPageLayout::Landscape)) {
    throw ProgramError(
        QCoreApplication::translate("talvira::ChartPrinter", kOrientationNotSupported)
            .toStdString());
  }
  PrintOnePage(printer, chart, jobName);
}

void ChartPrinter::PrintOnePage(QPrinter& printer, QCustomPlot& chart, const QString& jobName) {
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setDocName(jobName);
  printer.setCopyCount(1);
  printer.setFromTo(0, 0);
  // Qt leaves 10 points around the page of its own; the page is what the
  // printer can print on, as the queue describes it.
  const QPageLayout layout = printer.pageLayout();
  printer.setPageMargins(layout.minimumMargins(), layout.units());

  if (!DrawPage(chart, printer)) {
    throw ProgramError(QueueError().value_or(
        QCoreApplication::translate("talvira::ChartPrinter",
                                    "Не удалось начать печать на принтере «%1».")
            .arg(printer.printerName())
            .toStdString()));
  }
  // The job is handed to the queue only when painting ends.
  if (const std::optional<std::string> error = QueueError()) {
    throw ProgramError(*error);
  }
}

bool ChartPrinter::DrawPage(QCustomPlot& chart, QPaintDevice& page) {
  return ChartPainter::DrawVectorized(chart, page, PageTarget(page.width(), page.height()));
}

QRectF ChartPrinter::PageTarget(double width, double height) {
  return QRectF(width * kMargin, height * kMargin, width * (1 - 2 * kMargin),
                height * (1 - 2 * kMargin));
}

}  // namespace talvira
