/*
 * Builds the one-line text that names the experiment setup in force. Three helpers turn the plant,
 * the model form and the initial conditions into phrases. Text adds the input, the noise level and
 * the method, and joins all of them with " | ". The separator passed in sets the decimal mark of
 * each number taken from the plant rows and the noise level.
 */
#include "ExperimentSummary.h"

#include <QCoreApplication>
#include <QStringList>
#include <iterator>

#include "MethodCaptions.h"
#include "NumberFormat.h"
#include "PlantSetup.h"

namespace talvira {

namespace {

// An order outside 1..kMaxPlantOrder means no plant has been entered, so no rows are read.
// Otherwise each dialog row becomes caption=value; a row "KO:" with text "2,5" gives "KO=2,5", and
// the rows are joined by single spaces.
QString Plant(const ExperimentSetup& setup, char separator) {
  if (setup.PlantOrder < 1 || setup.PlantOrder > kMaxPlantOrder) {
    return ExperimentSummary::tr("объект не задан");
  }
  // The rows of the plant dialog: "KO:", "T1:".."T(2n):", "dT:".
  QStringList rows;
  for (int row = 1; row <= PlantSetup::RowCount(setup); ++row) {
    QString caption = QString::fromStdString(PlantSetup::RowCaption(setup, row));
    caption.chop(1);  // the colon
    rows << caption + QLatin1Char('=') +
                QString::fromStdString(PlantSetup::RowText(setup, row, separator));
  }
  return ExperimentSummary::tr("ОБЪЕКТ порядка %1: %2")
      .arg(setup.PlantOrder)
      .arg(rows.join(QChar(' ')));
}

QString Model(const ExperimentSetup& setup) {
  // A zero parameter count means no model yet. A zero left order marks the impulse-response form,
  // and its right order is the number of samples.
  if (setup.ModelParamCount == 0) {
    return ExperimentSummary::tr("модель не задана");
  }
  if (setup.ModelLeftOrder == 0) {
    return ExperimentSummary::tr("ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ: отсчетов %1").arg(setup.ModelRightOrder);
  }
  return ExperimentSummary::tr("РАЗНОСТНОЕ УРАВНЕНИЕ: левая часть %1, правая часть %2")
      .arg(setup.ModelLeftOrder)
      .arg(setup.ModelRightOrder);
}

QString InitialValues(const ExperimentSetup& setup) {
  if (!setup.InitialValuesGiven) {
    return ExperimentSummary::tr("НАЧ.УСЛ. НУЛЕВЫЕ");
  }
  // Counts the parameters whose adjust flag is zero, that is, held at their given value. Flags are
  // read from index 1 to ModelParamCount; flags 1,0,1 for three parameters give "фиксировано 1 из
  // 3".
  int held = 0;
  for (int i = 1; i <= setup.ModelParamCount; ++i) {
    held += setup.AdjustFlags[i] == 0 ? 1 : 0;
  }
  return ExperimentSummary::tr("НАЧ.УСЛ. ЗАДАННЫЕ, фиксировано %1 из %2")
      .arg(held)
      .arg(setup.ModelParamCount);
}

}  // namespace

QString ExperimentSummary::Text(const ExperimentSetup& setup, char separator) {
  const QString noise =
      tr("ПОМЕХА %1")
          .arg(QString::fromStdString(NumberFormat::General(setup.NoiseLevel, separator)));
  QString method = MethodCaptions::Caption(setup.EstimationMethod);
  // An empty caption, for a method id without one, is shown as "метод не выбран".
  if (method.isEmpty()) {
    method = tr("метод не выбран");
  }
  // Translated in the MainWindow context, so the words match the menu item captions exactly.
  const QString input =
      setup.InputIsStep
          ? QCoreApplication::translate("talvira::MainWindow", "ЕДИНИЧНОЕ СТУПЕНЧАТОЕ")
          : QCoreApplication::translate("talvira::MainWindow", "БЕЛЫЙ ШУМ");
  QStringList parts{Plant(setup, separator)};
  // Only when there are some, so that a line without them reads as before.
  if (!setup.PlantChanges.empty()) {
    parts << tr("изменений объекта: %1").arg(static_cast<qsizetype>(setup.PlantChanges.size()));
  }
  parts << Model(setup) << InitialValues(setup) << input << noise << method;
  return parts.join(QStringLiteral(" | "));
}

}  // namespace talvira
