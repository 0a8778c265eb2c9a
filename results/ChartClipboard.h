#pragma once

#include <QImage>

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
  // Vector pictures of the chart at the same size: SVG and PDF, and no raster
  // format, so no earlier bitmap stays offered.
  static QMimeData* VectorPicture(QCustomPlot& chart);

  static void CopyBitmap(QCustomPlot& chart);
  static void CopyVector(QCustomPlot& chart);
};

}  // namespace talvira
