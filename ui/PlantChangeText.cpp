/*
 * Turns a PlantChangeProblem into the reason text for a faulty plant change, and into the column
 * of the changes table that holds the fault. Reason looks up the change by the problem's index and
 * uses a default PlantChange when the index lies outside the list.
 */
#include "PlantChangeText.h"

#include "EngineText.h"

namespace talvira {

QString PlantChangeText::Iteration(const PlantChange& change) {
  // A drift from 10 to 20 gives "10–20"; a jump shows only its from iteration.
  return change.drift ? QStringLiteral("%1\u2013%2").arg(change.from).arg(change.to)
                      : QString::number(change.from);
}

QString PlantChangeText::Reason(const PlantChangeProblem& problem,
                                std::span<const PlantChange> changes,
                                std::optional<std::int32_t> lastIteration) {
  using Kind = PlantChangeProblem::Kind;
  const auto index = static_cast<std::size_t>(problem.change);
  const PlantChange change = index < changes.size() ? changes[index] : PlantChange();
  // Where the change ends, to for a drift and from for a jump; this is the iteration reported as
  // lying beyond the run.
  const std::int32_t last = change.drift ? change.to : change.from;
  switch (problem.kind) {
    case Kind::kNegative:
      return tr("итерация %1 меньше 0").arg(change.from);
    case Kind::kNotAfterPrevious: {
      const PlantChange& previous = changes[index - 1];
      return tr("изменение начинается на итерации %1, а предыдущее заканчивается на итерации %2: "
                "изменения идут по порядку и не накладываются")
          .arg(change.from)
          .arg(previous.drift ? previous.to : previous.from);
    }
    case Kind::kEmptyDrift:
      return tr("в диапазоне %1–%2 последняя итерация должна быть больше первой")
          .arg(change.from)
          .arg(change.to);
    case Kind::kBeyondRun:
      return tr("итерация %1 после последней итерации прогона (%2)")
          .arg(last)
          .arg(lastIteration.value_or(0));
    case Kind::kNothingChanged:
      return tr("не заданы ни KO, ни постоянные времени");
    case Kind::kNotDiscretisable:
      return tr("с этими значениями объект не дискретизируется, как и в диалоге объекта: %1")
          .arg(EngineText::Translate(std::string(FloatError::MessageFor(problem.fault))));
    case Kind::kDriftNotDiscretisable:
      return tr("по пути дрейфа 2·T%1 + dT проходит через 0, и объект не дискретизируется")
          .arg(problem.timeConstant);
  }
  return QString();
}

int PlantChangeText::Column(const PlantChangeProblem& problem) {
  using Field = PlantChangeProblem::Field;
  switch (problem.field) {
    case Field::kGain:
      return 1;
    case Field::kTimeConstant:
      // T3 gives column 4, for example; a time-constant problem naming no Ti (0) points at T1,
      // column 2.
      return 1 + (problem.timeConstant > 0 ? problem.timeConstant : 1);
    default:
      return 0;
  }
}

}  // namespace talvira
