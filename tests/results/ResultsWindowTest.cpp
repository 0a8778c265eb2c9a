// The results window: its fixed first page, the pages built and released per
// run, and the chart commands reached through the selected page.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "ChartClipboard.h"
#include "ChartPictureSaver.h"
#include "ChartPrinter.h"
#include "ComparisonTable.h"
#include "PictureSizeDialog.h"
#include "ResultChart.h"
#include "RunFixture.h"

namespace talvira {
namespace {

using ResultsWindowTest = RunFixture;

TEST_F(ResultsWindowTest, FirstPage) {
  EXPECT_EQ(resultsWindow.windowTitle(),
            QString(54, QChar(' ')) + QStringLiteral("РЕЗУЛЬТАТЫ  МОДЕЛИРОВАНИЯ  "));
  ASSERT_EQ(PageCount(), 1);
  EXPECT_EQ(resultsWindow.Pages()->tabText(0), QStringLiteral("Графики переходных процессов"));
  EXPECT_EQ(resultsWindow.Pages()->geometry(), QRect(12, 4, 774, 534));
  EXPECT_EQ(resultsWindow.TransientChart()->geometry(), QRect(20, 0, 710, 460));
  EXPECT_EQ(resultsWindow.TransientChart()->accessibleName(),
            QStringLiteral("График переходных процессов"));

  struct SeriesCase {
    QCPGraph* series;
    const char* title;
    QColor color;
    int width;
  } series[] = {{resultsWindow.PlantOutputSeries(), "Объект", QColor(255, 0, 0), 2},
                {resultsWindow.ModelOutputSeries(), "Модель", QColor(0, 128, 0), 1},
                {resultsWindow.ErrorSeries(), "Ошибка", QColor(0, 0, 255), 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(series[i].title);
    EXPECT_EQ(series[i].series->name(), QString::fromUtf8(series[i].title));
    EXPECT_EQ(series[i].series->pen().color(), series[i].color);
    EXPECT_EQ(series[i].series->pen().width(), series[i].width);
    // Legend in attach order.
    EXPECT_EQ(resultsWindow.TransientChart()->legend->itemWithPlottable(series[i].series),
              resultsWindow.TransientChart()->legend->item(i));
  }

  struct ButtonCase {
    const char* name;
    const char* caption;
    QRect rect;
  } buttons[] = {{"Button1", "Печать графиков", QRect(349, 475, 133, 25)},
                 {"Button2", "Clipboard - bmp", QRect(498, 473, 124, 25)},
                 {"Button3", "Clipboard - mtf", QRect(638, 473, 115, 25)},
                 {"BitBtn1", "Закрыть", QRect(271, 547, 168, 25)}};
  for (const ButtonCase& c : buttons) {
    SCOPED_TRACE(c.name);
    auto* button = resultsWindow.findChild<QPushButton*>(QString::fromLatin1(c.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(button->geometry(), c.rect);
    EXPECT_FALSE(button->isHidden());
  }
  EXPECT_TRUE(resultsWindow.CloseButton()->isDefault());
  EXPECT_EQ(resultsWindow.ErrorField()->geometry(), QRect(214, 475, 121, 21));
  EXPECT_EQ(resultsWindow.ErrorLabel()->pos(), QPoint(9, 479));
}

// The plant's parameters are θ = (b₀, …, bₙ, −a₁, …, −aₙ) of
// y(k) = b₀u(k) + … + bₙu(k−n) − a₁y(k−1) − … − aₙy(k−n): each parameter page's
// tab tip and the table's last column say which one a TETA[i] is.
TEST_F(RunFixture, ParameterPagesNameTheirCoefficients) {
  const struct {
    int order;
    int parameter;
    const char* symbol;
    const char* tip;
  } cases[] = {
      {1, 1, "b₀", "TETA[1] = b₀, коэффициент при u(k)"},
      {1, 2, "b₁", "TETA[2] = b₁, коэффициент при u(k−1)"},
      {1, 3, "−a₁", "TETA[3] = −a₁, коэффициент при y(k−1)"},
      {2, 3, "b₂", "TETA[3] = b₂, коэффициент при u(k−2)"},
      {2, 4, "−a₁", "TETA[4] = −a₁, коэффициент при y(k−1)"},
      {3, 7, "−a₃", "TETA[7] = −a₃, коэффициент при y(k−3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip);
    resultsWindow.BuildRunPages(c.order);
    EXPECT_EQ(resultsWindow.Pages()->tabText(c.parameter),
              QStringLiteral("TETA[%1]").arg(c.parameter));
    EXPECT_EQ(resultsWindow.Pages()->tabToolTip(c.parameter), QString::fromUtf8(c.tip));
    EXPECT_EQ(resultsWindow.ComparisonGrid()->item(c.parameter, 4)->text(),
              QString::fromUtf8(c.symbol));
    resultsWindow.ReleaseRunPages();
  }
}

// Page counts and grid sizes for every plant order.
class RunPagesTest : public RunFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RunPagesTest, BuildAndRelease) {
  const int n = GetParam();
  const int count = 2 * n + 1;
  resultsWindow.BuildRunPages(n);
  // Parameter pages, the comparison page and the convergence page.
  ASSERT_EQ(PageCount(), count + 3);
  EXPECT_EQ(resultsWindow.Pages()->widget(count + 2), resultsWindow.ConvergencePage());
  for (int i = 1; i <= count; ++i) {
    SCOPED_TRACE(i);
    QWidget* page = resultsWindow.Pages()->widget(i);
    EXPECT_EQ(page, resultsWindow.ParameterPage(i));
    EXPECT_EQ(resultsWindow.Pages()->tabText(i), QStringLiteral("TETA[%1]").arg(i));
    EXPECT_EQ(resultsWindow.ParameterChart(i)->parentWidget(), page);
    EXPECT_EQ(resultsWindow.ParameterChart(i)->geometry(), QRect(27, 7, 710, 460));
    EXPECT_EQ(resultsWindow.ParameterChart(i)->objectName(), QString());  // empty print job title
    EXPECT_EQ(resultsWindow.ParameterChart(i)->accessibleName(), QStringLiteral("TETA[%1]").arg(i));
    EXPECT_EQ(resultsWindow.PlantThetaSeries(i)->name(), QStringLiteral("TETAобъекта"));
    EXPECT_EQ(resultsWindow.ModelThetaSeries(i)->name(), QStringLiteral("TETAмодели"));
    EXPECT_EQ(resultsWindow.ParameterChart(i)->legend->item(0),
              resultsWindow.ParameterChart(i)->legend->itemWithPlottable(
                  resultsWindow.PlantThetaSeries(i)));
    EXPECT_EQ(resultsWindow.ModelThetaSeries(i)->pen(), QPen(QColor(0, 128, 0), 2));
    const QPushButton* buttons[] = {resultsWindow.PrintButton(i), resultsWindow.BitmapButton(i),
                                    resultsWindow.MetafileButton(i)};
    const char* captions[] = {"Печать", "Clipboard - bmp", "Clipboard - mtf"};
    const int lefts[] = {349, 498, 638};
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(buttons[b]->parentWidget(), page);
      EXPECT_EQ(buttons[b]->text(), QString::fromUtf8(captions[b]));
      EXPECT_EQ(buttons[b]->geometry(), QRect(lefts[b], 474, 128, 25));
    }
  }
  QWidget* comparison = resultsWindow.Pages()->widget(count + 1);
  EXPECT_EQ(resultsWindow.Pages()->tabText(count + 1), QStringLiteral("Сравнение параметров"));
  ComparisonTable* grid = resultsWindow.ComparisonGrid();
  EXPECT_EQ(grid->parentWidget(), comparison);
  // The designed 390 pixels of four columns, and the coefficient column after them.
  EXPECT_EQ(grid->geometry(), QRect(120, 45, 390 + 96, 50 * n + 50));
  EXPECT_EQ(grid->rowCount(), count + 1);
  EXPECT_EQ(grid->columnCount(), 5);
  EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("коэффициент"));
  EXPECT_EQ(grid->columnWidth(4), 96);
  // Every row is shown exactly by the grid's height.
  int rowsHeight = 0;
  for (int row = 0; row < grid->rowCount(); ++row) rowsHeight += grid->rowHeight(row);
  EXPECT_EQ(rowsHeight, grid->height());
  const QString headers[] = {QStringLiteral("№параметра"), QStringLiteral("TETAмодели"),
                             QStringLiteral("TETAобъекта"), QStringLiteral("дельтаTETA")};
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(grid->item(0, column)->text(), headers[column]);
  }
  EXPECT_EQ(resultsWindow.ComparisonCopyButton()->parentWidget(), comparison);
  EXPECT_EQ(resultsWindow.ComparisonCopyButton()->geometry(), QRect(261, 407, 133, 25));
  EXPECT_EQ(resultsWindow.ComparisonCopyButton()->text(), QStringLiteral("Clipboard-mtf"));

  QPointer<QWidget> chart = resultsWindow.ParameterChart(1);
  resultsWindow.ReleaseRunPages();
  EXPECT_EQ(PageCount(), 1);
  EXPECT_EQ(resultsWindow.Pages()->widget(0), resultsWindow.TransientPage());
  EXPECT_TRUE(chart.isNull());
  // Built again from scratch, the page indices are the same.
  resultsWindow.BuildRunPages(n);
  EXPECT_EQ(resultsWindow.Pages()->indexOf(resultsWindow.ParameterPage(count)), count);
  resultsWindow.ReleaseRunPages();
}

INSTANTIATE_TEST_SUITE_P(PlantOrders, RunPagesTest, ::testing::Values(0, 1, 2, 3));

QImage Argb(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The shared handlers act on the chart of the selected page, whichever
// run-time button was pressed.
TEST_F(ResultsWindowTest, SharedButtonsUseSelectedPage) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  QClipboard* clipboard = QGuiApplication::clipboard();
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("100")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect(InspectResults([&] {
    QTabWidget* pages = resultsWindow.Pages();
    pages->setCurrentIndex(3);
    QTest::mouseClick(resultsWindow.BitmapButton(3), Qt::LeftButton);
    const QImage copied = clipboard->image();
    EXPECT_EQ(copied.size(), QSize(710, 460));
    // QCustomPlot's own rendering of the chart, independent of the copy path.
    const QImage direct = resultsWindow.ParameterChart(3)->toPixmap(710, 460).toImage();
    EXPECT_EQ(Argb(copied), Argb(direct));
    EXPECT_NE(Argb(copied), Argb(resultsWindow.ParameterChart(1)->toPixmap(710, 460).toImage()));

    // The vector copy offers SVG and PDF and no raster image.
    QTest::mouseClick(resultsWindow.MetafileButton(3), Qt::LeftButton);
    const QMimeData* mime = clipboard->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_FALSE(mime->hasImage());
    EXPECT_TRUE(mime->hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(mime->hasFormat(QStringLiteral("application/pdf")));
    for (const QString& format : mime->formats()) {
      EXPECT_TRUE(format == QStringLiteral("image/svg+xml") || !format.startsWith("image/"))
          << format.toStdString();
    }
    QSvgRenderer svg(mime->data(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 710, 460));
    EXPECT_TRUE(mime->data(QStringLiteral("application/pdf")).startsWith("%PDF"));

    // "Clipboard-mtf" on the comparison page copies the table as text.
    clipboard->setText(QStringLiteral("unchanged"));
    pages->setCurrentIndex(4);
    QTest::mouseClick(resultsWindow.ComparisonCopyButton(), Qt::LeftButton);
    EXPECT_TRUE(clipboard->text().startsWith(QStringLiteral("№параметра\tTETAмодели\t")))
        << clipboard->text().toStdString();

    // The first page's bitmap button copies TransientChart.
    pages->setCurrentIndex(0);
    QTest::mouseClick(resultsWindow.findChild<QPushButton*>(QStringLiteral("Button2")),
                      Qt::LeftButton);
    EXPECT_EQ(Argb(clipboard->image()),
              Argb(resultsWindow.TransientChart()->toPixmap(710, 460).toImage()));
    QTest::mouseClick(resultsWindow.findChild<QPushButton*>(QStringLiteral("Button3")),
                      Qt::LeftButton);
    EXPECT_FALSE(clipboard->mimeData()->hasImage());
  }));
  driver.Start();
  command.Execute();
  EXPECT_TRUE(driver.Done());
}

// Without a default printer (the tests run without a print server) a print
// shows the message, the window stays open and the orientation is as before.
TEST_F(ResultsWindowTest, PrintWithoutPrinterReportsAndRestoresOrientation) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  resultsWindow.Printer().Printer().setPageOrientation(QPageLayout::Portrait);
  QStringList messages;
  bool stillOpen = true;
  QPageLayout::Orientation after = QPageLayout::Landscape;
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("20")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect(InspectResults([&] {
    resultsWindow.Pages()->setCurrentIndex(2);
    QTest::mouseClick(resultsWindow.PrintButton(2), Qt::LeftButton);
    resultsWindow.Pages()->setCurrentIndex(0);
    QTest::mouseClick(resultsWindow.findChild<QPushButton*>(QStringLiteral("Button1")),
                      Qt::LeftButton);
    stillOpen = resultsWindow.isVisible();
    after = resultsWindow.Printer().Printer().pageLayout().orientation();
  }));
  // The two error boxes, answered inside the results window's loop.
  for (int i = 0; i < 2; ++i) {
    driver.Expect([&](QWidget* modal) {
      messages << ModalDriver::MessageText(modal);
      ModalDriver::PressEnter(modal);
    });
  }
  driver.Start();
  command.Execute();
  EXPECT_TRUE(driver.Done());
  ASSERT_EQ(messages.size(), 2);
  for (const QString& message : messages) {
    EXPECT_EQ(message, QStringLiteral("There is no default printer currently selected."));
  }
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(after, QPageLayout::Portrait);
}

// The file dialog of "Сохранить рисунок…": the file, and the filter chosen
// (in the order PNG, SVG, PDF).
ModalDriver::Action ChooseFile(const QString& path, int filter, QStringList* filters = nullptr) {
  return [path, filter, filters](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    if (filters != nullptr) *filters = dialog->nameFilters();
    dialog->selectNameFilter(dialog->nameFilters().value(filter));
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();
  };
}

// The PNG size dialog: notes the size offered, types a new one key by key and
// confirms it with Enter, or leaves with Escape.
ModalDriver::Action AnswerSize(QSize* offered, const QString& width, const QString& height) {
  return [offered, width, height](QWidget* modal) {
    auto* dialog = qobject_cast<PictureSizeDialog*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
    *offered = dialog->Size();
    if (width.isEmpty()) {
      QTest::keyClick(ModalDriver::KeyTarget(modal), Qt::Key_Escape);
      return;
    }
    for (const auto& [field, text] :
         {std::pair{dialog->WidthField(), width}, std::pair{dialog->HeightField(), height}}) {
      field->setFocus();
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(field, text);
    }
    QTest::keyClick(ModalDriver::KeyTarget(modal), Qt::Key_Return);
  };
}

// "Сохранить рисунок…" of a page writes its chart: a PNG at the size typed
// (offered again next time, also after a restart), an SVG that holds the
// chart's texts, a PDF; the format by the name's suffix, else by the filter.
TEST_F(ResultsWindowTest, SavePictureWritesPngSvgAndPdf) {
  QTemporaryDir dir;
  const QString settings = dir.filePath(QStringLiteral("settings.ini"));
  resultsWindow.PictureSaver().SetSettingsFile(settings);
  DefineFirstOrderPlant();
  SetModel(2, 1);
  const QString png = dir.filePath(QStringLiteral("teta.png"));
  const QString dropped = dir.filePath(QStringLiteral("dropped.png"));
  const QString svg = dir.filePath(QStringLiteral("teta.SVG"));
  const QString pdf = dir.filePath(QStringLiteral("teta"));
  QStringList filters;
  QSize offered[2];
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("20")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect(InspectResults([&] {
    resultsWindow.Pages()->setCurrentIndex(1);
    auto* save = resultsWindow.findChild<QPushButton*>(QStringLiteral("SavePictureButton1"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), QStringLiteral("Сохранить рисунок…"));
    EXPECT_TRUE(save->isVisible());
    for (int i = 0; i < 4; ++i) QTest::mouseClick(save, Qt::LeftButton);
  }));
  driver.Expect(ChooseFile(png, 0, &filters));
  driver.Expect(AnswerSize(&offered[0], QStringLiteral("800"), QStringLiteral("500")));
  driver.Expect(ChooseFile(dropped, 0));
  driver.Expect(AnswerSize(&offered[1], QString(), QString()));  // Escape: nothing saved
  driver.Expect(ChooseFile(svg, 0));                             // the suffix wins over the filter
  driver.Expect(ChooseFile(pdf, 2));                             // no suffix: the filter's
  driver.Start(20000);
  command.Execute();
  EXPECT_TRUE(driver.Done()) << driver.Seen().join(QLatin1Char('|')).toStdString();

  EXPECT_EQ(filters, QStringList({QStringLiteral("Рисунок PNG (*.png)"),
                                  QStringLiteral("Рисунок SVG (*.svg)"),
                                  QStringLiteral("Документ PDF (*.pdf)")}));
  EXPECT_EQ(offered[0], QSize(1420, 920));
  EXPECT_EQ(offered[1], QSize(800, 500));
  const QImage written(png);
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.size(), QSize(800, 500));
  // The 710 x 460 chart scaled to fill the height (500 / 460) is 772 pixels
  // wide: centred, with 14 white columns on each side.
  for (const int x : {2, 12, 787, 797}) {
    EXPECT_EQ(written.pixelColor(x, 250), QColor(Qt::white)) << x;
  }
  int coloured = 0;
  for (int x = 20; x < 780; x += 10) {
    if (written.pixelColor(x, 250) != QColor(Qt::white)) ++coloured;
  }
  EXPECT_GT(coloured, 60);
  EXPECT_FALSE(QFileInfo::exists(dropped));

  QFile svgFile(svg);
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  const QByteArray svgBytes = svgFile.readAll();
  EXPECT_TRUE(QSvgRenderer(svgBytes).isValid());
  // The legend's and the axes' texts, drawn as text (a run of one script
  // per element: "TETA" and "объекта" apart).
  for (const char* text : {">объекта</text>", ">Итерация</text>", ">TETA[1]</text>"}) {
    EXPECT_TRUE(svgBytes.contains(text)) << text;
  }

  QFile pdfFile(pdf + QStringLiteral(".pdf"));
  ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
  const QByteArray pdfBytes = pdfFile.readAll();
  EXPECT_TRUE(pdfBytes.startsWith("%PDF-"));
  EXPECT_TRUE(pdfBytes.trimmed().endsWith("%%EOF"));
  EXPECT_GT(pdfBytes.size(), 1000);

  // Kept for the next start.
  ChartPictureSaver next(nullptr);
  next.SetSettingsFile(settings);
  EXPECT_EQ(next.PngSize(), QSize(800, 500));
  EXPECT_EQ(next.Folder(), QFileInfo(png).absolutePath());
}

// Printing without any printer says so in the designed words, and offers the
// save instead: its button opens the file dialog.
TEST_F(ResultsWindowTest, PrintWithoutPrinterOffersTheSave) {
  QTemporaryDir dir;
  const QString svg = dir.filePath(QStringLiteral("instead.svg"));
  DefineFirstOrderPlant();
  SetModel(2, 1);
  QString message;
  QString offer;
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("20")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect(InspectResults([&] {
    resultsWindow.Pages()->setCurrentIndex(0);
    QTest::mouseClick(resultsWindow.findChild<QPushButton*>(QStringLiteral("Button1")),
                      Qt::LeftButton);
  }));
  driver.Expect([&](QWidget* modal) {
    message = ModalDriver::MessageText(modal);
    auto* button = modal->findChild<QPushButton*>(QStringLiteral("OfferButton"));
    ASSERT_NE(button, nullptr);
    offer = button->text();
    QTest::mouseClick(button, Qt::LeftButton);
  });
  driver.Expect(ChooseFile(svg, 1));
  driver.Start(20000);
  command.Execute();
  EXPECT_TRUE(driver.Done()) << driver.Seen().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(message, QStringLiteral("There is no default printer currently selected."));
  EXPECT_EQ(offer, QStringLiteral("Сохранить рисунок…"));
  EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

TEST_F(ResultsWindowTest, BitmapIsChartSizeAfterZoom) {
  // A zoomed chart is copied as shown, still at its own size.
  resultsWindow.PlantOutputSeries()->addData(QVector<double>{0, 1, 2, 3},
                                             QVector<double>{0, 1, 4, 9}, true);
  resultsWindow.TransientChart()->ShowOpeningView();
  const QImage opening = ChartClipboard::Bitmap(*resultsWindow.TransientChart());
  resultsWindow.TransientChart()->xAxis->setRange(1, 2);
  const QImage zoomed = ChartClipboard::Bitmap(*resultsWindow.TransientChart());
  EXPECT_EQ(zoomed.size(), QSize(710, 460));
  EXPECT_NE(opening, zoomed);
}

}  // namespace
}  // namespace talvira

namespace talvira {
namespace {

// Black pixels in a band of the chart's picture.
int DarkPixelsInBand(const QImage& image, const QRect& band) {
  int dark = 0;
  for (int y = std::max(0, band.top()); y <= std::min(image.height() - 1, band.bottom()); ++y) {
    for (int x = std::max(0, band.left()); x <= std::min(image.width() - 1, band.right()); ++x) {
      const QColor colour = image.pixelColor(x, y);
      // Black text only: the axis title is blue.
      if (colour.red() < 80 && colour.green() < 80 && colour.blue() < 80) ++dark;
    }
  }
  return dark;
}

TEST(ResultChartTest, KeyAxisIsLabelledOnBothKindsOfChart) {
  for (ResultChart::Kind kind : {ResultChart::Kind::Transient, ResultChart::Kind::Parameter}) {
    SCOPED_TRACE(kind == ResultChart::Kind::Transient ? "transient" : "parameter");
    ResultChart chart(kind, nullptr);
    QCPGraph* series = chart.AddSeries(QStringLiteral("Объект"), Qt::red, 2);
    for (int k = 0; k <= 300; ++k) series->addData(k, 0.001 * k);
    chart.ShowOpeningView();
    chart.replot();
    const QImage image = chart.toPixmap(710, 460).toImage();
    const QRect plot = chart.axisRect()->rect();
    // The numbers sit just below the axis line, right of the value axis's own
    // labels; the blue title is further down.
    const QRect band(plot.left() + 20, plot.bottom() + 3, plot.width() - 20, 13);
    EXPECT_GT(DarkPixelsInBand(image, band), 20);
  }
}

}  // namespace
}  // namespace talvira
