/*
 * Saves a chart picture to a file. SaveWithDialog asks for the path, takes the format from the
 * suffix or the chosen filter, asks the PNG size, remembers folder and size, then Save renders
 * bytes through ChartClipboard and writes them through AtomicFile. SetSettingsFile loads the
 * remembered values and enables Remember to store them. PrintOrOfferSave checks for a default
 * printer and, lacking one, offers the same save path.
 */
#include "ChartPictureSaver.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QSettings>

#include "QCustomPlotInclude.h"

#include "AtomicFile.h"
#include "ChartClipboard.h"
#include "ChartPrinter.h"
#include "ErrorBox.h"
#include "FloatError.h"
#include "PictureSizeDialog.h"
#include "SettingsFile.h"
#include "ShownText.h"

namespace talvira {

namespace {

const QString kSizeKey = QStringLiteral("pictures/pngSize");
const QString kFolderKey = QStringLiteral("pictures/folder");

// Indexed by Format, as are the filters, so a filter's position maps straight to a format and
// suffix.
const char* const kSuffixes[] = {"png", "svg", "pdf"};

// The filters of the file dialog, in the order of Format.
QStringList Filters() {
  return {ChartPictureSaver::tr("Рисунок PNG (*.png)"),
          ChartPictureSaver::tr("Рисунок SVG (*.svg)"),
          ChartPictureSaver::tr("Документ PDF (*.pdf)")};
}

// A file name from the chart's name: nothing a file system refuses.
QString FileStem(const QString& name) {
  // Example: "Рост [мм] 2" becomes "Рост_[мм]_2"; dots and slashes become '_', so the stem cannot
  // leave the folder or carry a suffix. An empty name gives "chart".
  QString stem;
  for (const QChar c : name) {
    stem += c.isLetterOrNumber() || c == QLatin1Char('[') || c == QLatin1Char(']') ||
                    c == QLatin1Char('-')
                ? c
                : QChar(QLatin1Char('_'));
  }
  return stem.isEmpty() ? QStringLiteral("chart") : stem;
}

}  // namespace

ChartPictureSaver::ChartPictureSaver(QWidget* window) : window_(window) {}

void ChartPictureSaver::SetSettingsFile(const QString& path) {
  settingsFile_ = path;
  const std::unique_ptr<QSettings> settings = SettingsFile::Open(path);
  // A missing key gives an invalid size that fails the range check, keeping the default.
  const QSize size = settings->value(kSizeKey).toSize();
  if (size.width() >= PictureSizeDialog::kMinimum && size.height() >= PictureSizeDialog::kMinimum &&
      size.width() <= PictureSizeDialog::kMaximum && size.height() <= PictureSizeDialog::kMaximum) {
    pngSize_ = size;
  }
  folder_ = settings->value(kFolderKey).toString();
}

void ChartPictureSaver::Remember() {
  // An empty path set through SetSettingsFile still counts, since the optional then holds a value.
  if (!settingsFile_) return;
  const std::unique_ptr<QSettings> settings = SettingsFile::Open(*settingsFile_);
  settings->setValue(kSizeKey, pngSize_);
  settings->setValue(kFolderKey, folder_);
}

std::optional<ChartPictureSaver::Format> ChartPictureSaver::FormatOf(const QString& path) {
  // Lowercased, so "Chart.PNG" is Png; "chart.jpeg" gives none.
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (int i = 0; i < 3; ++i) {
    if (suffix == QLatin1String(kSuffixes[i])) return static_cast<Format>(i);
  }
  return std::nullopt;
}

void ChartPictureSaver::Save(QCustomPlot& chart, const QString& path, Format format,
                             QSize pngSize) {
  // The whole file is rendered into memory before the target is opened.
  QByteArray bytes;
  if (format == Format::Png) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ChartClipboard::Bitmap(chart, pngSize).save(&buffer, "PNG");
  } else {
    bytes = format == Format::Svg ? ChartClipboard::Svg(chart) : ChartClipboard::Pdf(chart);
  }
  AtomicFile file(path);
  // The chain stops at the first failing step, whose error text is reported.
  if (!file.Open() || !file.Write(bytes) || !file.Commit()) {
    throw ProgramError(tr("Рисунок не сохранен в «%1»: %2")
                           .arg(ShownText(QDir::toNativeSeparators(path)), file.ErrorString())
                           .toStdString());
  }
}

void ChartPictureSaver::SaveWithDialog(QCustomPlot& chart) {
  const QStringList filters = Filters();
  QString selected = filters.first();
  const QString folder = folder_.isEmpty() ? QDir::currentPath() : folder_;
  const QString suggested =
      QDir(folder).filePath(FileStem(chart.accessibleName()) + QStringLiteral(".png"));
  QString path = QFileDialog::getSaveFileName(window_, tr("Сохранить рисунок"), suggested,
                                              filters.join(QStringLiteral(";;")), &selected);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  std::optional<Format> format = FormatOf(path);
  if (!format) {
    // indexOf gives -1 for an unknown filter, clamped to PNG. Example: "report" with the SVG
    // filter becomes "report.svg".
    format = static_cast<Format>(std::max<qsizetype>(0, filters.indexOf(selected)));
    path += QLatin1Char('.') + QLatin1String(kSuffixes[static_cast<int>(*format)]);
  }
  if (*format == Format::Png) {
    PictureSizeDialog sizeDialog(pngSize_, window_);
    // Cancelling the size dialog abandons the save and keeps the previous size.
    if (sizeDialog.exec() != QDialog::Accepted) return;
    pngSize_ = sizeDialog.Size();
  }
  folder_ = QFileInfo(path).absolutePath();
  // Stored before writing, so the folder and size stay remembered even if the save fails.
  Remember();
  ErrorBox::Guard(window_, [&] { Save(chart, path, *format, pngSize_); });
}

void ChartPictureSaver::PrintOrOfferSave(ChartPrinter& printer, QCustomPlot& chart,
                                         const QString& jobName) {
  if (QPrinterInfo::defaultPrinter().isNull()) {
    const QString message =
        QCoreApplication::translate("talvira::ChartPrinter", ChartPrinter::kNoDefaultPrinter);
    if (ErrorBox::Offer(window_, message,
                        tr("Рисунок графика можно сохранить в файл PNG, SVG или PDF и "
                           "напечатать позже."),
                        tr("Сохранить рисунок…"))) {
      SaveWithDialog(chart);
    }
    return;
  }
  // Print throws ProgramError on failure; Guard shows it over the window.
  ErrorBox::Guard(window_, [&] { printer.Print(chart, jobName); });
}

}  // namespace talvira
