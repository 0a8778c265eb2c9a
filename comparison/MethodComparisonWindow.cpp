/*
 * Shows the results of a method comparison in a dialog: the output error and relative parameter
 * error charts, one series per run, above a sortable table of per-run figures, with a splitter
 * between them. Fill moves each run's series out of the runner into the charts, builds every cell
 * with a numeric sort key and flags in custom item roles, stars each ranking column's best value
 * and only then turns sorting on. Each row keeps the index of its run, so after any sort the
 * repeat button passes the right run to the repeat_ callback. The table can be copied as
 * tab-separated text together with an HTML table whose best cells are bold.
 */
#include "MethodComparisonWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "ChartClipboard.h"
#include "ComparisonChart.h"
#include "DecimalSeparator.h"
#include "EngineText.h"
#include "ErrorBox.h"
#include "MethodCaptions.h"
#include "MethodRunner.h"
#include "ModalDialog.h"
#include "NumberFormat.h"

namespace talvira {

// Shown in every cell that has no value, and in the settling columns when a run never settled.
const QString MethodComparisonWindow::kNever = QStringLiteral("—");

namespace {

QPushButton* AddButton(QBoxLayout* layout, const QString& caption, const char* name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(name));
  // Without auto-default a focused button would take Enter; only Close is made the default button.
  button->setAutoDefault(false);
  layout->addWidget(button);
  return button;
}

QString Settled(const std::optional<std::int32_t>& k) {
  return k ? QString::number(*k) : MethodComparisonWindow::kNever;
}

std::optional<double> SettledKey(const std::optional<std::int32_t>& k) {
  // A run that never settled gets NaN as its key, which SortedItem orders after the numbers and
  // MarkBest leaves out.
  return k ? static_cast<double>(*k) : std::numeric_limits<double>::quiet_NaN();
}

// The item roles that Fill sets and that sorting, ranking and the repeat button read.
constexpr int kSortKeyRole = Qt::UserRole;     // double; NaN: no number
constexpr int kFailedRole = Qt::UserRole + 1;  // bool: the run did not complete
constexpr int kRunRole = Qt::UserRole + 2;     // int: the run of the row
constexpr int kBestRole = Qt::UserRole + 3;    // bool: its column's best value

// A cell that sorts by its number when it has one, failed runs last in
// either order.
class SortedItem : public QTableWidgetItem {
 public:
  using QTableWidgetItem::QTableWidgetItem;

  // Failed rows are kept last whatever the order, then cells compare by numeric key, and cells
  // with no key by their text. In an ascending sort a failed cell A against a completed B gives
  // A<B false and B<A true, so B comes first.
  bool operator<(const QTableWidgetItem& other) const override {
    const bool failed = data(kFailedRole).toBool();
    const bool otherFailed = other.data(kFailedRole).toBool();
    if (failed != otherFailed) {
      // A descending sort asks "other < this": the failed one is then the smaller.
      const bool descending =
          tableWidget() != nullptr &&
          tableWidget()->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
      return descending ? failed : otherFailed;
    }
    const QVariant key = data(kSortKeyRole);
    const QVariant otherKey = other.data(kSortKeyRole);
    if (key.isValid() && otherKey.isValid()) {
      const double a = key.toDouble();
      const double b = otherKey.toDouble();
      if (std::isnan(a) || std::isnan(b)) {
        // A number is less than NaN and two NaNs are equal, so in ascending order the cells with
        // no number sink below the numbers.
        return !std::isnan(a) && std::isnan(b);
      }
      return a < b;
    }
    // Cells with no key, such as the message column, compare by their text.
    return QTableWidgetItem::operator<(other);
  }
};

// The method's line as the legends draw it, before its name in the table.
QIcon LineIcon(const QColor& color, int width) {
  // A 22 by 12 pixel picture with a horizontal line one pixel thicker than the width given.
  QPixmap picture(22, 12);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QPen(color, width + 1));
  painter.drawLine(1, 6, 21, 6);
  return QIcon(picture);
}

// The mark of a column's best value: a shape, not a colour.
QIcon StarIcon() {
  QPixmap picture(12, 12);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QPolygonF star;
  // Ten points alternate between an outer radius of 5.8 and an inner one of 2.4 at 36-degree steps
  // from straight up, giving a five-pointed star centred near (6, 6.2).
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? 5.8 : 2.4;
    const double angle = -M_PI / 2 + i * M_PI / 5;
    star << QPointF(6 + radius * std::cos(angle), 6.2 + radius * std::sin(angle));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 40, 40));
  painter.drawPolygon(star);
  return QIcon(picture);
}

// The chart points of a series, x = k from 0; the series' memory goes as the
// points are made, so a long comparison does not hold both at once.
QVector<QCPGraphData> ChartPoints(std::vector<double>& series) {
  QVector<QCPGraphData> points;
  points.reserve(static_cast<qsizetype>(series.size()));
  for (std::size_t k = 0; k < series.size(); ++k) {
    points.append(QCPGraphData(static_cast<double>(k), series[k]));
  }
  // Swapping with an empty vector frees the capacity as well, which clear() would keep; the
  // caller's series is left empty.
  std::vector<double>().swap(series);
  return points;
}

}  // namespace

MethodComparisonWindow::MethodComparisonWindow(QWidget* parent)
    : QDialog(parent), pictureSaver_(this) {
  setObjectName(QStringLiteral("MethodComparisonWindow"));
  setWindowTitle(tr("СРАВНЕНИЕ МЕТОДОВ ОЦЕНКИ"));
  // Modal to the main window only, like the results window, so that F1 gives
  // a usable help window.
  setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);

  auto* seedRow = new QHBoxLayout;
  seedRow->addWidget(new QLabel(tr("Зерно генератора:")));
  seedField_ = new QLineEdit;
  seedField_->setObjectName(QStringLiteral("SeedField"));
  seedField_->setReadOnly(true);
  seedField_->setFixedWidth(110);
  seedRow->addWidget(seedField_);
  auto* hint =
      new QLabel(tr("Все методы получили один и тот же вход и одну и ту же помеху. Строка "
                    "таблицы совпадает с «РЕШЕНИЕМ» этим методом при этом зерне."));
  hint->setObjectName(QStringLiteral("SeedHint"));
  hint->setWordWrap(true);
  seedRow->addWidget(hint, 1);
  layout->addLayout(seedRow);

  outputChart_ = new ComparisonChart(tr("Ошибка выхода по методам"), tr("|y − yм|"), this);
  outputChart_->setObjectName(QStringLiteral("OutputErrorChart"));
  parameterChart_ =
      new ComparisonChart(tr("Относительная ошибка параметров"), tr("‖θм − θо‖ / ‖θо‖"), this);
  parameterChart_->setObjectName(QStringLiteral("ParameterErrorChart"));
  // The charts above the table; the user shares the height between them.
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("ChartsAndTable"));
  splitter_->setChildrenCollapsible(false);
  auto* charts = new QWidget(splitter_);
  auto* chartsLayout = new QHBoxLayout(charts);
  chartsLayout->setContentsMargins(0, 0, 0, 0);
  chartsLayout->addWidget(ChartPanel(outputChart_, false, "Output"), 1);
  chartsLayout->addWidget(ChartPanel(parameterChart_, true, "Parameter"), 1);
  // The check boxes are found by the object names ChartPanel gave them from the names "Output" and
  // "Parameter"; renaming either side leaves these pointers null.
  outputLog_ = findChild<QCheckBox*>(QStringLiteral("OutputLogCheck"));
  parameterLog_ = findChild<QCheckBox*>(QStringLiteral("ParameterLogCheck"));
  // Once the user has dragged the splitter, FitSplit no longer changes the split on resize.
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { splitMoved_ = true; });
  for (ComparisonChart* chart : {outputChart_, parameterChart_}) {
    connect(chart, &ComparisonChart::LegendEntryClicked, this,
            &MethodComparisonWindow::ToggleSeries);
  }

  table_ = new QTableWidget(0, kColumnCount, splitter_);
  table_->setObjectName(QStringLiteral("ComparisonResults"));
  table_->setAccessibleName(tr("Результаты сравнения"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->horizontalHeader()->setSortIndicatorShown(true);
  // The header and a row at least: the charts come first on a small screen.
  table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() * 2 +
                           table_->verticalHeader()->defaultSectionSize());
  splitter_->addWidget(charts);
  splitter_->addWidget(table_);
  // Extra height goes to the charts; the table keeps the height FitSplit gives it.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  layout->addWidget(splitter_, 1);

  auto* buttons = new QHBoxLayout;
  QPushButton* copy = AddButton(buttons, tr("Копировать таблицу"), "CopyTableButton");
  connect(copy, &QPushButton::clicked, this, &MethodComparisonWindow::CopyTable);
  repeatButton_ = AddButton(buttons, tr("Повторить выбранный метод в «РЕШЕНИИ»…"), "RepeatButton");
  connect(repeatButton_, &QPushButton::clicked, this, [this] {
    // The current row is mapped through its stored run index, so sorting does not change which run
    // is repeated; with no row selected nothing happens.
    const int run = RunOfRow(table_->currentRow());
    if (repeat_ && run >= 0) {
      repeat_(run);
    }
  });
  buttons->addStretch(1);
  QPushButton* close = AddButton(buttons, tr("Закрыть"), "CloseButton");
  // Enter closes the window, as no other button is a default.
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addLayout(buttons);
}

void MethodComparisonWindow::keyPressEvent(QKeyEvent* event) {
  // F1 matches HelpContents on the usual desktop platforms; the help request replaces the dialog's
  // own handling of the key.
  if (event->matches(QKeySequence::HelpContents)) {
    ModalDialog::RequestHelp(this);
    return;
  }
  QDialog::keyPressEvent(event);
}

QWidget* MethodComparisonWindow::ChartPanel(ComparisonChart* chart, bool logarithmic,
                                            const char* name) {
  auto* panel = new QWidget(this);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(chart, 1);
  auto* buttons = new QHBoxLayout;
  auto* log = new QCheckBox(tr("Логарифмическая шкала"));
  // The object name becomes "OutputLogCheck" or "ParameterLogCheck", the names the constructor
  // looks for.
  log->setObjectName(QStringLiteral("%1LogCheck").arg(QLatin1String(name)));
  log->setChecked(logarithmic);
  // setChecked runs before the connection exists and so sends nothing to the chart; the chart is
  // given the scale here directly.
  chart->SetLogarithmic(logarithmic);
  connect(log, &QCheckBox::toggled, chart, &ComparisonChart::SetLogarithmic);
  // The scale on a line of its own: with the four buttons beside it two
  // panels would not fit side by side on a 1024-pixel screen.
  auto* scale = new QHBoxLayout;
  scale->addWidget(log);
  scale->addStretch(1);
  layout->addLayout(scale);
  buttons->addStretch(1);
  const QByteArray prefix(name);
  // prefix + "…" yields a temporary QByteArray that lives through the call, and AddButton copies
  // its text into the object name.
  QPushButton* print = AddButton(buttons, tr("Печать"), prefix + "PrintButton");
  connect(print, &QPushButton::clicked, this, [this, chart] {
    pictureSaver_.PrintOrOfferSave(printer_, *chart, chart->accessibleName());
  });
  QPushButton* bitmap =
      AddButton(buttons, QStringLiteral("Clipboard - bmp"), prefix + "BitmapButton");
  // With the chart as context the connection ends when the chart is destroyed.
  connect(bitmap, &QPushButton::clicked, chart, [chart] { ChartClipboard::CopyBitmap(*chart); });
  QPushButton* vector =
      AddButton(buttons, QStringLiteral("Clipboard - mtf"), prefix + "VectorButton");
  connect(vector, &QPushButton::clicked, chart, [chart] { ChartClipboard::CopyVector(*chart); });
  QPushButton* save = AddButton(buttons, tr("Сохранить рисунок…"), prefix + "SavePictureButton");
  connect(save, &QPushButton::clicked, chart,
          [this, chart] { pictureSaver_.SaveWithDialog(*chart); });
  layout->addLayout(buttons);
  return panel;
}

void MethodComparisonWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitSplit();
}

void MethodComparisonWindow::FitSplit() {
  // A split the user has chosen is kept.
  if (splitMoved_) {
    return;
  }
  // The height the table needs to show every row with no vertical scroll bar: header, both frames,
  // the horizontal scroll bar and each row.
  int rows = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth() +
             table_->horizontalScrollBar()->sizeHint().height();
  for (int row = 0; row < table_->rowCount(); ++row) {
    rows += table_->rowHeight(row);
  }
  const int total = splitter_->height() - splitter_->handleWidth();
  const int charts = splitter_->widget(0)->minimumSizeHint().height();
  // The table gets what it needs, but no more than leaves the charts their minimum, and never less
  // than its own minimum. With 700 pixels and a 400-pixel chart minimum, a need of 250 gives 250,
  // and a need of 500 gives 300.
  const int table = std::max(table_->minimumHeight(), std::min(rows, total - charts));
  splitter_->setSizes({total - table, table});
}

void MethodComparisonWindow::SetCell(int row, int column, const QString& text,
                                     std::optional<double> key) {
  // Every cell is a SortedItem so the ordering above applies in any column; without a key the cell
  // sorts by its text.
  auto* item = new SortedItem(text);
  if (key) {
    item->setData(kSortKeyRole, *key);
  }
  table_->setItem(row, column, item);
}

int MethodComparisonWindow::RunOfRow(int row) const {
  // The run index lives on the method column's item; -1 means no row or no item.
  const QTableWidgetItem* item = row >= 0 ? table_->item(row, kMethodColumn) : nullptr;
  return item != nullptr ? item->data(kRunRole).toInt() : -1;
}

bool MethodComparisonWindow::IsBest(int row, int column) const {
  const QTableWidgetItem* item = table_->item(row, column);
  return item != nullptr && item->data(kBestRole).toBool();
}

void MethodComparisonWindow::MarkBest() {
  // The columns that rank the methods, the smaller the better. The last
  // iteration's squared error is one noisy sample: its mean over the last
  // tenth ranks the methods instead.
  const int rankingColumns[] = {kTailErrorColumn, kParameterErrorColumn, kMeanParameterErrorColumn,
                                kCoarseColumn,    kFineColumn,           kTimeColumn};
  const QIcon star = StarIcon();
  for (const int column : rankingColumns) {
    // Only completed, non-diverged runs with a number take part in the ranking of each column.
    double best = std::numeric_limits<double>::infinity();
    double worst = -std::numeric_limits<double>::infinity();
    int ranked = 0;
    for (int row = 0; row < table_->rowCount(); ++row) {
      const QTableWidgetItem* item = table_->item(row, column);
      const double value = item->data(kSortKeyRole).toDouble();
      if (!item->data(kFailedRole).toBool() && item->data(kSortKeyRole).isValid() &&
          !std::isnan(value)) {
        best = std::min(best, value);
        worst = std::max(worst, value);
        ++ranked;
      }
    }
    // Where every run shows the same value (a short run's times), none is better.
    const bool differ = ranked == 1 || best < worst;
    // best stays infinite when no run was ranked, and the loop then marks nothing.
    for (int row = 0; row < table_->rowCount() && std::isfinite(best) && differ; ++row) {
      QTableWidgetItem* item = table_->item(row, column);
      if (item->data(kFailedRole).toBool() || !item->data(kSortKeyRole).isValid() ||
          item->data(kSortKeyRole).toDouble() != best) {
        continue;
      }
      item->setData(kBestRole, true);
      QFont font = item->font();
      font.setBold(true);
      item->setFont(font);
      item->setIcon(star);
      // What a screen reader says: the value and that it is the best.
      item->setData(Qt::AccessibleTextRole, tr("%1, лучшее значение").arg(item->text()));
      item->setToolTip(tr("Лучшее значение столбца"));
    }
  }
}

void MethodComparisonWindow::ToggleSeries(int index) {
  // The output chart decides the new state, and both charts get the same value so each run's
  // series stay in step.
  const bool shown = !outputChart_->SeriesShown(index);
  outputChart_->SetSeriesShown(index, shown);
  parameterChart_->SetSeriesShown(index, shown);
}

void MethodComparisonWindow::SetLogarithmic(bool outputChart, bool parameterChart) {
  outputLog_->setChecked(outputChart);
  parameterLog_->setChecked(parameterChart);
}

void MethodComparisonWindow::Fill(MethodRunner& runner, const QStringList& coefficientTexts) {
  const char separator = DecimalSeparator::Current();
  const int n = runner.Experiment().setup.ObservationCount;
  seedField_->setText(QString::number(runner.Seed()));
  // With sorting on, setItem would move rows while they are filled and row numbers would point at
  // the wrong rows; the indicator of -1 leaves no column sorted.
  table_->setSortingEnabled(false);
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // clearContents keeps the header items, but two labels carry the observation count and are
  // written again.
  table_->clearContents();
  table_->setHorizontalHeaderLabels({
      tr("Метод"),
      tr("АЛЬФА / GAMMA"),
      tr("Квадрат ошибки\nна %1 итерации").arg(n),
      tr("Средний квадрат ошибки\nна последних 10 % итераций"),
      tr("Отн. ошибка параметров\nна %1 итерации").arg(n),
      tr("Средняя отн. ошибка\nпараметров за прогон"),
      tr("Ниже 10 %\nс итерации"),
      tr("Ниже 1 %\nс итерации"),
      tr("Время, с"),
      tr("Сообщение"),
  });
  outputChart_->ClearSeries();
  parameterChart_->ClearSeries();
  // The outcomes are taken as mutable because ChartPoints empties their series as it moves them
  // into the charts.
  std::vector<MethodRunner::Outcome>& outcomes = runner.Outcomes();
  const int rows = static_cast<int>(outcomes.size());
  table_->setRowCount(rows);
  // Drawn from the last row up, so the first rows' lines (least squares,
  // usually the smallest error) lie on top; the legends keep the rows' order.
  QList<QCPGraph*> outputSeries(rows);
  QList<QCPGraph*> parameterSeries(rows);
  std::vector<bool> values(outcomes.size());
  for (int row = rows - 1; row >= 0; --row) {
    MethodRunner::Outcome& outcome = outcomes[row];
    const int method = static_cast<int>(outcome.choice.method);
    const QString name = MethodCaptions::Caption(outcome.choice.method);
    // A row has figures only when its run completed and produced points.
    values[row] = outcome.Completed() && !outcome.outputError.empty();
    // A failed or diverged run would squash the other lines onto the axis.
    const bool inRange = outcome.Completed() && !outcome.Diverged();
    outputSeries[row] = outputChart_->AddSeries(name, method, inRange);
    // The second argument tells the chart the points are already in order of k, so it does not
    // sort them.
    outputSeries[row]->data()->set(ChartPoints(outcome.outputError), true);
    parameterSeries[row] = parameterChart_->AddSeries(name, method, inRange);
    parameterSeries[row]->data()->set(ChartPoints(outcome.parameterError), true);
  }
  outputChart_->SetLegendOrder(outputSeries);
  parameterChart_->SetLegendOrder(parameterSeries);
  for (int row = 0; row < rows; ++row) {
    const MethodRunner::Outcome& outcome = outcomes[row];
    const int method = static_cast<int>(outcome.choice.method);
    const QString name = MethodCaptions::Caption(outcome.choice.method);
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    // The method's number is the column's sort key, so sorting by method follows the method order
    // and not the caption.
    SetCell(row, kMethodColumn, name, method);
    table_->item(row, kMethodColumn)
        ->setIcon(LineIcon(ComparisonChart::MethodColor(method), method == 0 ? 2 : 1));
    table_->item(row, kMethodColumn)->setData(kRunRole, row);
    // value() gives an empty text when the list has fewer entries than rows.
    SetCell(row, kCoefficientColumn, coefficientTexts.value(row), outcome.choice.coefficient);
    if (values[row]) {
      // The difference is taken in long double and then squared: y = 1.5 and ym = 1.2 give 0.09.
      const long double error = static_cast<long double>(outcome.plantOutput) - outcome.modelOutput;
      SetCell(row, kSquaredErrorColumn,
              QString::fromStdString(NumberFormat::General(error * error, separator)),
              static_cast<double>(error * error));
      SetCell(
          row, kTailErrorColumn,
          QString::fromStdString(NumberFormat::General(outcome.tailMeanSquaredError, separator)),
          static_cast<double>(outcome.tailMeanSquaredError));
    } else {
      SetCell(row, kSquaredErrorColumn, kNever, kNone);
      SetCell(row, kTailErrorColumn, kNever, kNone);
    }
    // A relative error of NaN is shown as no value rather than as a number.
    const bool relative = values[row] && !std::isnan(outcome.relativeError);
    SetCell(row, kParameterErrorColumn,
            relative ? QString::fromStdString(
                           NumberFormat::ExponentMinus(outcome.relativeError, separator))
                     : kNever,
            relative ? outcome.relativeError : kNone);
    const bool mean = values[row] && !std::isnan(outcome.meanRelativeError);
    SetCell(row, kMeanParameterErrorColumn,
            mean ? QString::fromStdString(
                       NumberFormat::ExponentMinus(outcome.meanRelativeError, separator))
                 : kNever,
            mean ? outcome.meanRelativeError : kNone);
    SetCell(row, kCoarseColumn, values[row] ? Settled(outcome.settledCoarse) : kNever,
            values[row] ? SettledKey(outcome.settledCoarse) : kNone);
    SetCell(row, kFineColumn, values[row] ? Settled(outcome.settledFine) : kNever,
            values[row] ? SettledKey(outcome.settledFine) : kNone);
    // Shown to three decimals with the current decimal separator; the key is rounded the same way,
    // so 0.0123 and 0.0118 both show 0.012 and tie.
    QString seconds = QString::number(outcome.seconds, 'f', 3);
    seconds.replace(QLatin1Char('.'), QLatin1Char(separator));
    // Ranked as shown: runs that show the same time tie.
    SetCell(row, kTimeColumn, seconds, std::round(outcome.seconds * 1000) / 1000);
    QString message;
    // Only one message per row: a failure with its iteration first, then divergence, then
    // parameters that did not move.
    if (!outcome.Completed()) {
      message =
          tr("%1 (итерация %2)").arg(EngineText::Translate(outcome.error)).arg(outcome.failedAt);
    } else if (outcome.Diverged()) {
      message = tr("расходится");
    } else if (!outcome.parametersMoved) {
      message = outcome.choice.coefficient == 0 ? tr("параметры не сдвинулись: коэффициент равен 0")
                                                : tr("параметры не сдвинулись");
    }
    SetCell(row, kMessageColumn, message);
    // A diverged run ranks no better than a failed one.
    for (int column = 0; column < kColumnCount; ++column) {
      table_->item(row, column)->setData(kFailedRole, !outcome.Completed() || outcome.Diverged());
    }
  }
  // Ranking reads the cells by row, so it runs before sorting is turned on and while rows are
  // still in run order.
  MarkBest();
  table_->resizeColumnsToContents();
  // Sorting is enabled with no sort indicator, so the rows stay in the runs' order until the user
  // clicks a header.
  table_->setSortingEnabled(true);
  // A new comparison fits the split again even if the user had moved it for the last one.
  splitMoved_ = false;
  FitSplit();
  if (!outcomes.empty()) {
    // The first row is selected so the repeat button has a run to act on straight away.
    table_->selectRow(0);
  }
  outputChart_->ShowAll();
  parameterChart_->ShowAll();
}

void MethodComparisonWindow::ShowModal(const QByteArray& geometry) {
  // restoreGeometry fails on data it cannot read; then, as on the first showing, the window opens
  // maximized.
  if (geometry.isEmpty() || !restoreGeometry(geometry)) {
    setWindowState(windowState() | Qt::WindowMaximized);
  }
  exec();
}

// Dropping the series and rows frees the points a long comparison holds once the window is no
// longer in use.
void MethodComparisonWindow::Clear() {
  outputChart_->ClearSeries();
  parameterChart_->ClearSeries();
  table_->setRowCount(0);
}

QString MethodComparisonWindow::TableText() const {
  QString text;
  for (int column = 0; column < kColumnCount; ++column) {
    // Header line breaks become spaces so each header stays in one cell of the tab-separated text.
    text +=
        (column > 0 ? QStringLiteral("\t") : QString()) +
        table_->horizontalHeaderItem(column)->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
  }
  text += QLatin1Char('\n');
  for (int row = 0; row < table_->rowCount(); ++row) {
    for (int column = 0; column < kColumnCount; ++column) {
      text += (column > 0 ? QStringLiteral("\t") : QString()) + table_->item(row, column)->text();
    }
    text += QLatin1Char('\n');
  }
  return text;
}

QString MethodComparisonWindow::TableHtml() const {
  QString html = QStringLiteral("<table border=\"1\"><tr>");
  for (int column = 0; column < kColumnCount; ++column) {
    html += QStringLiteral("<th>%1</th>")
                .arg(table_->horizontalHeaderItem(column)
                         ->text()
                         .replace(QLatin1Char('\n'), QLatin1Char(' '))
                         .toHtmlEscaped());
  }
  html += QStringLiteral("</tr>");
  for (int row = 0; row < table_->rowCount(); ++row) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < kColumnCount; ++column) {
      const QString text = table_->item(row, column)->text().toHtmlEscaped();
      // The cells starred by MarkBest are bold in the HTML copy.
      html += IsBest(row, column) ? QStringLiteral("<td><b>%1</b></td>").arg(text)
                                  : QStringLiteral("<td>%1</td>").arg(text);
    }
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

void MethodComparisonWindow::CopyTable() const {
  // setMimeData passes ownership of the data to the clipboard.
  auto* data = new QMimeData;
  data->setText(TableText());
  data->setHtml(TableHtml());
  // Offering both formats lets the receiving program take the HTML table or the plain text.
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace talvira
