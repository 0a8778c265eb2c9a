#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <optional>

class QCustomPlot;
class QWidget;

namespace talvira {

class ChartPrinter;

// "Сохранить рисунок…": a chart to a file for a report, drawn by the same
// painter as printing and the clipboard. PNG at a size the user chooses, SVG
// and PDF at the chart's own size. The folder and the PNG size chosen last
// are offered again.
class ChartPictureSaver : public QObject {
  Q_OBJECT
 public:
  enum class Format { Png, Svg, Pdf };
  // Twice the chart on the screen: sharp in a printed report.
  static constexpr QSize kDefaultPngSize{1420, 920};

  // Dialogs and error boxes go over `window`.
  explicit ChartPictureSaver(QWidget* window);

  // Where the folder and the PNG size are kept from one start to the next
  // (empty: the user's settings); until this is called, for this run only.
  void SetSettingsFile(const QString& path);

  // Asks for the file (its type by its suffix, else by the filter chosen)
  // and, for PNG, the size; then saves. A failure is shown in an error box.
  void SaveWithDialog(QCustomPlot& chart);
  // Prints the chart; without any printer, the error box offers to save it.
  void PrintOrOfferSave(ChartPrinter& printer, QCustomPlot& chart, const QString& jobName);

  // Writes the file, replacing an earlier one only once it is complete;
  // throws ProgramError when it cannot.
  static void Save(QCustomPlot& chart, const QString& path, Format format, QSize pngSize);
  // By the file's suffix, whatever its case; none for another one.
  static std::optional<Format> FormatOf(const QString& path);

  QSize PngSize() const { return pngSize_; }
  const QString& Folder() const { return folder_; }

 private:
  void Remember();

  QWidget* window_;
  std::optional<QString> settingsFile_;
  QSize pngSize_ = kDefaultPngSize;
  QString folder_;
};

}  // namespace talvira
