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
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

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

const QString MethodComparisonWindow::kNever = QStringLiteral("—");

namespace {

QPushButton* AddButton(QBoxLayout* layout, const QString& caption, const char* name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  layout->addWidget(button);
  return button;
}

QString Settled(const std::optional<std::int32_t>& k) {
  return k ? QString::number(*k) : MethodComparisonWindow::kNever;
}

// The chart points of a series, x = k from 0; the series' memory goes as the
// points are made, so a long comparison does not hold both at once.
QVector<QCPGraphData> ChartPoints(std::vector<double>& series) {
  QVector<QCPGraphData> points;
  points.reserve(static_cast<qsizetype>(series.size()));
  for (std::size_t k = 0; k < series.size(); ++k) {
    points.append(QCPGraphData(static_cast<double>(k), series[k]));
  }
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
  auto* charts = new QHBoxLayout;
  charts->addWidget(ChartPanel(outputChart_, false, "Output"), 1);
  charts->addWidget(ChartPanel(parameterChart_, true, "Parameter"), 1);
  layout->addLayout(charts, 3);

  table_ = new QTableWidget(0, kColumnCount, this);
  table_->setObjectName(QStringLiteral("ComparisonResults"));
  table_->setAccessibleName(tr("Результаты сравнения"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(table_);

  auto* buttons = new QHBoxLayout;
  QPushButton* copy = AddButton(buttons, tr("Копировать таблицу"), "CopyTableButton");
  connect(copy, &QPushButton::clicked, this, &MethodComparisonWindow::CopyTable);
  repeatButton_ = AddButton(buttons, tr("Повторить выбранный метод в «РЕШЕНИИ»…"), "RepeatButton");
  connect(repeatButton_, &QPushButton::clicked, this, [this] {
    const int row = table_->currentRow();
    if (repeat_ && row >= 0) {
      repeat_(row);
    }
  });
  buttons->addStretch(1);
  QPushButton* close = AddButton(buttons, tr("Закрыть"), "CloseButton");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addLayout(buttons);
}

void MethodComparisonWindow::keyPressEvent(QKeyEvent* event) {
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
  log->setObjectName(QStringLiteral("%1LogCheck").arg(QLatin1String(name)));
  log->setChecked(logarithmic);
  chart->SetLogarithmic(logarithmic);
  connect(log, &QCheckBox::toggled, chart, &ComparisonChart::SetLogarithmic);
  buttons->addWidget(log);
  buttons->addStretch(1);
  const QByteArray prefix(name);
  QPushButton* print = AddButton(buttons, tr("Печать"), prefix + "PrintButton");
  connect(print, &QPushButton::clicked, this, [this, chart] {
    pictureSaver_.PrintOrOfferSave(printer_, *chart, chart->accessibleName());
  });
  QPushButton* bitmap =
      AddButton(buttons, QStringLiteral("Clipboard - bmp"), prefix + "BitmapButton");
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

void MethodComparisonWindow::SetCell(int row, int column, const QString& text) {
  table_->setItem(row, column, new QTableWidgetItem(text));
}

void MethodComparisonWindow::Fill(MethodRunner& runner, const QStringList& coefficientTexts) {
  const char separator = DecimalSeparator::Current();
  const int n = runner.Experiment().setup.ObservationCount;
  seedField_->setText(QString::number(runner.Seed()));
  table_->setHorizontalHeaderLabels({
      tr("Метод"),
      tr("АЛЬФА / GAMMA"),
      tr("Квадрат ошибки\nна %1 итерации").arg(n),
      tr("Отн. ошибка параметров\nна %1 итерации").arg(n),
      tr("Ниже 10 %\nс итерации"),
      tr("Ниже 1 %\nс итерации"),
      tr("Время, с"),
      tr("Сообщение"),
  });
  outputChart_->ClearSeries();
  parameterChart_->ClearSeries();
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
    values[row] = outcome.Completed() && !outcome.outputError.empty();
    outputSeries[row] = outputChart_->AddSeries(name, method, outcome.Completed());
    outputSeries[row]->data()->set(ChartPoints(outcome.outputError), true);
    parameterSeries[row] = parameterChart_->AddSeries(name, method, outcome.Completed());
    parameterSeries[row]->data()->set(ChartPoints(outcome.parameterError), true);
  }
  outputChart_->SetLegendOrder(outputSeries);
  parameterChart_->SetLegendOrder(parameterSeries);
  for (int row = 0; row < rows; ++row) {
    const MethodRunner::Outcome& outcome = outcomes[row];
    const int method = static_cast<int>(outcome.choice.method);
    const QString name = MethodCaptions::Caption(outcome.choice.method);
    SetCell(row, kMethodColumn, name);
    table_->item(row, kMethodColumn)->setForeground(ComparisonChart::MethodColor(method));
    SetCell(row, kCoefficientColumn, coefficientTexts.value(row));
    if (values[row]) {
      const long double error = static_cast<long double>(outcome.plantOutput) - outcome.modelOutput;
      SetCell(row, kSquaredErrorColumn,
              QString::fromStdString(NumberFormat::General(error * error, separator)));
    } else {
      SetCell(row, kSquaredErrorColumn, kNever);
    }
    SetCell(
        row, kParameterErrorColumn,
        values[row] && !std::isnan(outcome.relativeError)
            ? QString::fromStdString(NumberFormat::ExponentMinus(outcome.relativeError, separator))
            : kNever);
    SetCell(row, kCoarseColumn, values[row] ? Settled(outcome.settledCoarse) : kNever);
    SetCell(row, kFineColumn, values[row] ? Settled(outcome.settledFine) : kNever);
    QString seconds = QString::number(outcome.seconds, 'f', 3);
    seconds.replace(QLatin1Char('.'), QLatin1Char(separator));
    SetCell(row, kTimeColumn, seconds);
    SetCell(row, kMessageColumn,
            outcome.Completed() ? QString()
                                : tr("%1 (итерация %2)")
                                      .arg(EngineText::Translate(outcome.error))
                                      .arg(outcome.failedAt));
  }
  table_->resizeColumnsToContents();
  // Every row in view, without scrolling.
  int height = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth() +
               table_->horizontalScrollBar()->sizeHint().height();
  for (int row = 0; row < table_->rowCount(); ++row) {
    height += table_->rowHeight(row);
  }
  table_->setFixedHeight(height);
  if (!outcomes.empty()) {
    table_->selectRow(0);
  }
  outputChart_->ShowAll();
  parameterChart_->ShowAll();
}

void MethodComparisonWindow::ShowModal() {
  setWindowState(windowState() | Qt::WindowMaximized);
  exec();
}

void MethodComparisonWindow::Clear() {
  outputChart_->ClearSeries();
  parameterChart_->ClearSeries();
  table_->setRowCount(0);
}

QString MethodComparisonWindow::TableText() const {
  QString text;
  for (int column = 0; column < kColumnCount; ++column) {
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
      html += QStringLiteral("<td>%1</td>").arg(table_->item(row, column)->text().toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
  }
  return html + QStringLiteral("</table>");
}

void MethodComparisonWindow::CopyTable() const {
  auto* data = new QMimeData;
  data->setText(TableText());
  data->setHtml(TableHtml());
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace talvira
