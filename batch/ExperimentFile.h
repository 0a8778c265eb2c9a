#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "ExperimentState.h"
#include "FloatError.h"

namespace talvira {

// Bad input in an experiment file: names the field and what is wrong with it.
class InputError : public ProgramError {
 public:
  InputError(const QString& field, const QString& problem);
  const QString& Field() const { return field_; }
  const QString& Problem() const { return problem_; }

 private:
  QString field_;
  QString problem_;
};

// An experiment file of the batch tool, read into an experiment state the way
// the window program's dialogs fill it: the plant's gain and time constants are
// rounded to the 6-byte real and discretised, the model structure and initial
// values are stored as their dialogs store them.
class ExperimentFile {
 public:
  // Parses and validates the whole file, then fills `state` (which should be
  // fresh). Throws InputError; nothing is run.
  static ExperimentFile Load(const QByteArray& json, ExperimentState& state);

  // The seed given in the file, if any.
  std::optional<std::uint32_t> Seed() const { return seed_; }

  // A seed written as text: decimal 0..4294967295 or "$" and up to eight
  // hexadecimal digits, with the number entry's leading spaces and sign.
  static std::optional<std::uint32_t> ParseSeed(const QString& text);

  // A value as messages echo it: control characters escaped as in JSON
  // (\u0000), and only the first 40 characters of a longer text, then "…".
  static QString Echo(const QString& text, bool shorten = true);

  // The text of the format, for --help.
  static QString FormatHelp();

 private:
  void ReadPlant(const QJsonObject& root, ExperimentSetup& setup);
  void ReadModel(const QJsonObject& root, ExperimentSetup& setup);
  void ReadMethod(const QJsonObject& root, ExperimentSetup& setup);
  static std::uint32_t ReadSeed(const QJsonValue& value);

  std::optional<std::uint32_t> seed_;
};

}  // namespace talvira
