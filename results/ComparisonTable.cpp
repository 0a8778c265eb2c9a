/*
 * A fixed-size table widget whose every cell is created in the constructor: the header row and the
 * first column as fixed cells, the coefficient column filled, the rest blank. WriteRow only
 * rewrites the text of existing items, so it takes rows 1 to parameterCount after construction.
 * TabSeparatedText and HtmlText read every cell, header row included, and CopyToClipboard puts
 * both texts on the clipboard as one item.
 */
#include "ComparisonTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <cmath>

#include "CoefficientNames.h"
#include "NumberFormat.h"

namespace talvira {

namespace {

// Cell widths in pixels; each column also holds its one-pixel grid line. The
// designed four, then the coefficient each parameter is.
constexpr int kColumnWidths[] = {95, 95, 100, 95, 95};
// Must match the number of entries in kColumnWidths and in the header captions.
constexpr int kColumnCount = 5;
// The last column, holding the coefficient symbol and its tooltip.
constexpr int kCoefficientColumn = 4;

// Passes the separator character on to NumberFormat and turns its result into a QString.
QString Formatted(long double value, char separator) {
  return QString::fromStdString(NumberFormat::ExponentMinus(value, separator));
}

}  // namespace

const QString ComparisonTable::kUndefined = QStringLiteral("—");

ComparisonTable::ComparisonTable(int parameterCount, QWidget* parent)
    : QTableWidget(parameterCount + 1, kColumnCount, parent) {
  // The height fits every row exactly, header included: 5 parameters give 6 rows of 25, 150
  // pixels.
  setGeometry(120, 45, kWidth, kRowHeight * (parameterCount + 1));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // The minimum is lowered so that the style's own minimum section size cannot raise the 25-pixel
  // rows.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  for (int column = 0; column < kColumnCount; ++column) {
    setColumnWidth(column, kColumnWidths[column] + 1);
  }
  // Read-only: cells change only through WriteRow.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setCornerButtonEnabled(false);
  setAccessibleName(tr("Сравнение параметров"));

  const QString headers[] = {tr("№параметра"), tr("TETAмодели"), tr("TETAобъекта"),
                             tr("дельтаTETA"), tr("коэффициент")};
  for (int column = 0; column < kColumnCount; ++column) {
    SetCell(0, column, headers[column], true);
  }
  // A plant of order n has 2n + 1 parameters: n + 1 input weights, n output ones.
  const int outputs = (parameterCount - 1) / 2;
  const int inputs = parameterCount - outputs;
  for (int row = 1; row <= parameterCount; ++row) {
    // The number in the first column appears only once WriteRow has run for the row.
    SetCell(row, 0, QString(), true);
    for (int column = 1; column < kColumnCount; ++column) {
      SetCell(row, column, QString(), false);
    }
    // item() is non-null here because SetCell has just created every cell of the row; rows are
    // counted from 1.
    item(row, kCoefficientColumn)->setText(CoefficientNames::Symbol(inputs, outputs, row));
    item(row, kCoefficientColumn)
        ->setToolTip(
            CoefficientNames::Describe(QStringLiteral("TETA[%1]").arg(row), inputs, outputs, row));
  }
}

void ComparisonTable::SetCell(int row, int column, const QString& text, bool fixed) {
  auto* cell = new QTableWidgetItem(text);
  if (fixed) {
    // Fixed cells can't be selected and take the button colour, so they look like headers.
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setBackground(palette().button());
  } else {
    // Data cells are selectable, one at a time.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  }
  setItem(row, column, cell);
}

void ComparisonTable::WriteRow(int row, double modelValue, double plantValue, char separator) {
  item(row, 1)->setText(Formatted(modelValue, separator));
  item(row, 2)->setText(Formatted(plantValue, separator));
  // An exact zero gives the dash instead of a division.
  if (plantValue == 0) {
    item(row, 3)->setText(kUndefined);
  } else {
    // In extended precision the quotient of two doubles cannot overflow.
    const long double deviation =
        std::fabs((static_cast<long double>(modelValue) - plantValue) / plantValue);
    item(row, 3)->setText(Formatted(deviation, separator));
  }
  // The row's number is written here too, so a row never written keeps its first cell blank.
  item(row, 0)->setText(QString::number(row));
}

QString ComparisonTable::TabSeparatedText() const {
  QString text;
  // Relies on every cell existing, which the constructor guarantees for all rows and columns.
  for (int row = 0; row < rowCount(); ++row) {
    for (int column = 0; column < columnCount(); ++column) {
      if (column > 0) text += QLatin1Char('\t');
      text += item(row, column)->text();
    }
    text += QLatin1Char('\n');
  }
  return text;
}

QString ComparisonTable::HtmlText() const {
  QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
  for (int row = 0; row < rowCount(); ++row) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < columnCount(); ++column) {
      // The header row and the first column become th cells, the rest td; every text is
      // HTML-escaped.
      const QString tag = row == 0 || column == 0 ? QStringLiteral("th") : QStringLiteral("td");
      html += QStringLiteral("<%1>%2</%1>").arg(tag, item(row, column)->text().toHtmlEscaped());
    }
    html += QStringLiteral("</tr>\n");
  }
  html += QStringLiteral("</table>\n");
  return html;
}

void ComparisonTable::CopyToClipboard() const {
  // setMimeData hands the object to the clipboard, which owns it from then on; the pasting program
  // picks plain text or HTML.
  auto* mime = new QMimeData;
  mime->setText(TabSeparatedText());
  mime->setHtml(HtmlText());
  QGuiApplication::clipboard()->setMimeData(mime);
}

}  // namespace talvira
