#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <span>

#include "PlantSchedule.h"

namespace talvira {

// What is wrong with a plant change, in the window's language: the reason
// alone, for the caller to say which change (a row of the changes dialog, or
// a change named by "РЕШЕНИЕ"). Iterations as typed; lastIteration is the
// run's N when the problem is that a change comes after it.
class PlantChangeText {
  Q_DECLARE_TR_FUNCTIONS(talvira::PlantChangeText)

 public:
  // "k" for a jump, "k1–k2" (an en dash) for a drift.
  static QString Iteration(const PlantChange& change);
  static QString Reason(const PlantChangeProblem& problem, std::span<const PlantChange> changes,
                        std::optional<std::int32_t> lastIteration);
  // The column of the changes table the problem is in: 0 the iteration, 1 KO,
  // 1 + i the time constant Ti (T1 when a problem of the time constants names
  // none).
  static int Column(const PlantChangeProblem& problem);
};

}  // namespace talvira
