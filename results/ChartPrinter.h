#pragma once

#include <QPrinter>
#include <QRectF>
#include <QString>

class QCustomPlot;

namespace talvira {

// Prints a chart as a one-page landscape job on the default printer, 15 % of
// the page width and height left free on each side, the chart stretched into
// the rest. The page is the area the printer can print on: no margins are
// added to the printer's own. The printer object lives as long as the window,
// so its orientation is remembered and put back after every job, failed ones
// too.
class ChartPrinter {
 public:
  static constexpr double kMargin = 0.15;
  static const char* const kNoDefaultPrinter;
  static const char* const kOrientationNotSupported;

  ChartPrinter();

  // Throws ProgramError: kNoDefaultPrinter without a default printer,
  // kOrientationNotSupported when the printer cannot turn to landscape, and
  // the print queue's own message when it does not take the job.
  void Print(QCustomPlot& chart, const QString& jobName);

  // The job itself on that printer: turned to landscape for it (or
  // kOrientationNotSupported), and back to its orientation afterwards.
  static void PrintLandscape(QPrinter& printer, QCustomPlot& chart, const QString& jobName);

  // Where the chart goes on a page of that size: 15 % free on every side.
  static QRectF PageTarget(double width, double height);

  // Draws the chart onto the page's printable area (the device's width and
  // height) where PageTarget places it; false when the device could not be
  // opened for painting.
  static bool DrawPage(QCustomPlot& chart, QPaintDevice& page);

  QPrinter& Printer() { return printer_; }

 private:
  static void PrintOnePage(QPrinter& printer, QCustomPlot& chart, const QString& jobName);

  // Screen resolution: a high-resolution device would scale the chart's text
  // differently from its lines.
  QPrinter printer_{QPrinter::ScreenResolution};
};

}  // namespace talvira
