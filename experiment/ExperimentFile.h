#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "ExperimentError.h"
#include "ExperimentState.h"
#include "MethodTable.h"

namespace talvira {

// An experiment file of the batch tool, read into an experiment state the way
// the window program's dialogs fill it: the plant's gain and time constants are
// rounded to the 6-byte real and discretised, the model structure and initial
// values are stored as their dialogs store them. "plant_changes" (jumps
// {"at", ...} and drifts {"from", "to", ...} of the gain, the time constants
// or both) go to the setup's PlantChanges, checked by PlantSchedule against the
// plant and the run's last iteration.
class ExperimentFile {
 public:
  // One method of the experiment and its coefficients (ALPHA for the least
  // squares and the Kalman filter, else GAMMA; lambda and trace_limit of
  // rls-forgetting, drift_variance and noise_variance of kalman).
  using MethodChoice = talvira::MethodChoice;

  // Consecutive seeds first, first + 1, ..., first + count - 1.
  struct SeedRange {
    std::uint32_t first;
    std::int64_t count;
  };

  // The model's form as the file gives it: the window opens the dialog of that
  // form, whichever one a difference equation without output terms could be.
  enum class ModelForm { DifferenceEquation, ImpulseResponse };

  // Parses and validates the whole file, then fills `state` (which should be
  // fresh) with the first method. Throws ExperimentError; nothing is run.
  static ExperimentFile Load(const QByteArray& json, ExperimentState& state);

  // {"left_order", "right_order"} or {"samples"}.
  ModelForm Form() const { return form_; }

  // The methods in the order given ("all": menu order); one for a single method.
  const std::vector<MethodChoice>& Methods() const { return methods_; }
  // Whether "method" was a list or "all": the output then has a `methods` array.
  bool MethodList() const { return methodList_; }
  // Stores the method and its coefficient in the setup.
  static void Apply(const MethodChoice& choice, ExperimentSetup& setup);

  // The seed given in the file, if any.
  std::optional<std::uint32_t> Seed() const { return seed_; }
  // The seeds of a sweep given in the file, if any.
  std::optional<SeedRange> Seeds() const { return seeds_; }
  // The file's object without "seed" and "seeds": what a sweep's summary names
  // as its experiment, and what merged summaries must share.
  const QJsonObject& Experiment() const { return experiment_; }

  // The seeds from `first` on, `count` of them; throws ExperimentError naming
  // `field` when the count is below 1 or runs beyond the last seed.
  static SeedRange CheckedRange(std::uint32_t first, std::int64_t count, const QString& field);

  // A seed written as text: decimal 0..4294967295 or "$" and up to eight
  // hexadecimal digits, with the number entry's leading spaces and sign.
  static std::optional<std::uint32_t> ParseSeed(const QString& text);

  // A value as messages echo it: control characters, line breaks (U+2028,
  // U+2029) and the bidirectional controls (U+061C, U+200E, U+200F,
  // U+202A..U+202E, U+2066..U+2069) escaped as in JSON (\u0000, \u202e), and
  // only the first 40 characters of a longer text, then "…".
  static QString Echo(const QString& text, bool shorten = true);

 private:
  void ReadPlant(const QJsonObject& root, ExperimentSetup& setup);
  void ReadModel(const QJsonObject& root, ExperimentSetup& setup);
  void ReadMethods(const QJsonObject& root, ExperimentSetup& setup);
  static void ReadPlantChanges(const QJsonObject& root, ExperimentSetup& setup);
  static std::uint32_t ReadSeed(const QJsonValue& value, const QString& field);
  static SeedRange ReadSeeds(const QJsonValue& value);

  ModelForm form_ = ModelForm::DifferenceEquation;
  std::vector<MethodChoice> methods_;
  bool methodList_ = false;
  std::optional<std::uint32_t> seed_;
  std::optional<SeedRange> seeds_;
  QJsonObject experiment_;
};

}  // namespace talvira
