#include "ExperimentSummary.h"

#include <QStringList>
#include <iterator>

#include "NumberFormat.h"
#include "PlantSetup.h"

namespace talvira {

namespace {

const char* const kMethodCaptions[] = {
    "РЕКУР.МНК",
    "МЕТОД СТОХ.АППРОКС.",
    "МЕТОД КАЧМАЖА",
    "МЕТОД ГРАДИЕНТА(КВ. Ф-ЦИЯ ПОТЕРЬ)",
    "МЕТОД ГРАДИЕНТА(МОД. Ф-ЦИЯ ПОТЕРЬ)",
    "УПРОЩЕННЫЙ АЛГ.(КВАДРАТИЧ. Ф-ЦИЯ ПОТЕРЬ)",
    "УПРОЩЕННЫЙ АЛГ.(МОД. Ф-ЦИЯ ПОТЕРЬ)",
    "ЗНАКОВЫЙ АЛГОРИТМ",
};

QString Plant(const ExperimentSetup& setup, char separator) {
  if (setup.PlantOrder < 1 || setup.PlantOrder > kMaxPlantOrder) {
    return QStringLiteral("объект не задан");
  }
  // The rows of the plant dialog: "KO:", "T1:".."T(2n):", "dT:".
  QStringList rows;
  for (int row = 1; row <= PlantSetup::RowCount(setup); ++row) {
    QString caption = QString::fromStdString(PlantSetup::RowCaption(setup, row));
    caption.chop(1);  // the colon
    rows << caption + QLatin1Char('=') +
                QString::fromStdString(PlantSetup::RowText(setup, row, separator));
  }
  return QStringLiteral("ОБЪЕКТ порядка %1: %2").arg(setup.PlantOrder).arg(rows.join(QChar(' ')));
}

QString Model(const ExperimentSetup& setup) {
  if (setup.ModelParamCount == 0) {
    return QStringLiteral("модель не задана");
  }
  if (setup.ModelLeftOrder == 0) {
    return QStringLiteral("ИМПУЛЬСН.ПЕРЕХ.Ф-ЦИЯ: отсчетов %1").arg(setup.ModelRightOrder);
  }
  return QStringLiteral("РАЗНОСТНОЕ УРАВНЕНИЕ: левая часть %1, правая часть %2")
      .arg(setup.ModelLeftOrder)
      .arg(setup.ModelRightOrder);
}

QString InitialValues(const ExperimentSetup& setup) {
  if (!setup.InitialValuesGiven) {
    return QStringLiteral("НАЧ.УСЛ. НУЛЕВЫЕ");
  }
  int held = 0;
  for (int i = 1; i <= setup.ModelParamCount; ++i) {
    held += setup.AdjustFlags[i] == 0 ? 1 : 0;
  }
  return QStringLiteral("НАЧ.УСЛ. ЗАДАННЫЕ, фиксировано %1 из %2")
      .arg(held)
      .arg(setup.ModelParamCount);
}

}  // namespace

QString ExperimentSummary::Text(const ExperimentSetup& setup, char separator) {
  const QString method = setup.EstimationMethod < std::size(kMethodCaptions)
                             ? QString::fromUtf8(kMethodCaptions[setup.EstimationMethod])
                             : QStringLiteral("метод не выбран");
  return QStringList{
      Plant(setup, separator),
      Model(setup),
      InitialValues(setup),
      setup.InputIsStep ? QStringLiteral("ЕДИНИЧНОЕ СТУПЕНЧАТОЕ") : QStringLiteral("БЕЛЫЙ ШУМ"),
      QStringLiteral("ПОМЕХА ") +
          QString::fromStdString(NumberFormat::General(setup.NoiseLevel, separator)),
      method}
      .join(QStringLiteral(" | "));
}

}  // namespace talvira
