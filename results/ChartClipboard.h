#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QCustomPlot;
class QMimeData;

namespace talvira {

// The clipboard copies of a chart. Each copy replaces the whole clipboard.
class ChartClipboard {
 public:
  static constexpr const char* kSvgFormat = "image/svg+xml";
  static constexpr const char* kPdfFormat = "application/pdf";

  // The chart as shown, at its own size (710 x 460 for every chart here).
  static QImage Bitmap(QCustomPlot& chart);
  // At any size: the chart scaled to fill it as far as its proportions allow,
  // centred on white.
  static QImage Bitmap(QCustomPlot& chart, QSize size);
  // The vector pictures' files: an SVG document and a one-page PDF of the
  // chart's size, titled with its accessible name.
  static QByteArray Svg(QCustomPlot& chart);
  static QByteArray Pdf(QCustomPlot& chart);
  // Vector pictures of the chart at the same size: SVG and PDF, and no raster
  // format, so no earlier bitmap stays offered.
  static QMimeData* VectorPicture(QCustomPlot& chart);

  static void CopyBitmap(QCustomPlot& chart);
  static void CopyVector(QCustomPlot& chart);
};

}  // namespace talvira
