#pragma once

#include <QCoreApplication>
#include <QString>

#include "ExperimentError.h"

namespace talvira {

// A problem of an experiment file in the window program's language: "поле
// «FIELD»: PROBLEM", or what makes the text no JSON. The number entry's
// messages go through EngineText, as in every dialog.
class ExperimentErrorText {
  Q_DECLARE_TR_FUNCTIONS(talvira::ExperimentErrorText)

 public:
  static QString Describe(const ExperimentError& error);
  // "поле «FIELD»: PROBLEM" for a problem the window finds itself.
  static QString Field(const QString& field, const QString& problem);

 private:
  static QString Problem(const ExperimentError& error);
  // Why the JSON parser refused the text, by its error code.
  static QString JsonProblem(const ExperimentError& error);
};

}  // namespace talvira
