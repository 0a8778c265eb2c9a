/*
 * Turns a chart into clipboard and file payloads: SVG and PDF documents written into an in-memory
 * buffer through ChartPainter::DrawVectorized, and a raster image drawn through
 * ChartPainter::Draw. Every payload lays the chart out at ChartPainter::kPictureSize, whatever its
 * size on the screen. CopyBitmap and CopyVector hand the result to the system clipboard.
 */
#include "ChartClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include "QCustomPlotInclude.h"

#include "ChartPainter.h"

namespace talvira {

namespace {

// Vector pictures are laid out at screen resolution, so that one unit is one
// pixel of the chart on the screen.
constexpr int kScreenDpi = 96;

}  // namespace

QByteArray ChartClipboard::Svg(QCustomPlot& chart) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setResolution(kScreenDpi);
  generator.setSize(ChartPainter::kPictureSize);
  // A view box equal to the size keeps one SVG unit per chart pixel.
  generator.setViewBox(QRect(QPoint(0, 0), ChartPainter::kPictureSize));
  generator.setTitle(chart.accessibleName());
  ChartPainter::DrawVectorized(chart, generator, QRectF(QPointF(0, 0), ChartPainter::kPictureSize));
  // The buffer holds the whole document only once DrawVectorized has ended its painter.
  return buffer.data();
}

QByteArray ChartClipboard::Pdf(QCustomPlot& chart) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kScreenDpi);
  writer.setTitle(chart.accessibleName());
  writer.setCreator(QCoreApplication::translate("talvira::ChartClipboard", "Тальвира"));
  // Points are 1/72 inch, so 710 x 460 pixels at 96 dpi become 532.5 x 345 points; with zero
  // margins the page measures about 710 x 460 device units, and the chart fills it.
  const QSizeF points = QSizeF(ChartPainter::kPictureSize) * 72.0 / kScreenDpi;
  writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  ChartPainter::DrawVectorized(chart, writer, QRectF(0, 0, writer.width(), writer.height()));
  return buffer.data();
}

QImage ChartClipboard::Bitmap(QCustomPlot& chart) {
  return Bitmap(chart, ChartPainter::kPictureSize);
}

QImage ChartClipboard::Bitmap(QCustomPlot& chart, QSize size) {
  // RGB32 has no alpha, so the white fill shows in the bands the fitted chart leaves.
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Stretched unevenly, the chart's letters would be distorted.
  const QSizeF fitted = QSizeF(ChartPainter::kPictureSize).scaled(size, Qt::KeepAspectRatio);
  // For 1000 x 1000 the fitted size is 1000 x 647.9 and the corner is (0, 176.1), centring the
  // chart vertically.
  const QPointF corner((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2);
  QCPPainter painter(&image);
  ChartPainter::Draw(chart, painter, QRectF(corner, fitted));
  painter.end();
  return image;
}

QMimeData* ChartClipboard::VectorPicture(QCustomPlot& chart) {
  // The caller owns the returned object until it hands it to the clipboard, which takes it.
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kSvgFormat), Svg(chart));
  mime->setData(QString::fromLatin1(kPdfFormat), Pdf(chart));
  return mime;
}

void ChartClipboard::CopyBitmap(QCustomPlot& chart) {
  QGuiApplication::clipboard()->setImage(Bitmap(chart));
}

void ChartClipboard::CopyVector(QCustomPlot& chart) {
  QGuiApplication::clipboard()->setMimeData(VectorPicture(chart));
}

}  // namespace talvira
