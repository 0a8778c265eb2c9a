#pragma once

#include <QList>
#include <QString>

namespace talvira {

// What is wrong with an experiment file, as a value: the kind of problem, where
// it is (the JSON path as messages name it, e.g. plant.time_constants[2], or
// the command-line option that gave the value), the offending text as messages
// echo it, and the numbers its message needs. talvira-batch words it in
// English (English()); the window program in its own language.
class ExperimentError {
 public:
  enum class Code {
    NotJson,  // field "JSON syntax"; numbers: line, QJsonParseError::ParseError; text: the parser's
              // reason
    NotOneObject,         // field "JSON syntax": the file holds no JSON object
    Missing,              //
    NotANumber,           //
    NotAWholeNumber,      //
    OutOfRange,           // numbers: lowest, highest, the value
    NotAnObject,          //
    NotAnArray,           //
    TimeConstantCount,    // numbers: the count expected (2n), the count given
    InitialValueCount,    // numbers: the count expected (one per parameter), the count given
    UnknownField,         // the field names the unknown key
    UnknownInput,         // neither "white-noise" nor "step"
    ModelFormsMixed,      // samples beside left_order or right_order
    ModelTooLarge,        // numbers: the largest parameter count, left_order + right_order
    NotTrueOrFalse,       //
    UnknownMethod,        // text: the name given
    MethodNotAName,       // numbers: the JSON type found instead (a JsonKind)
    EmptyMethodList,      //
    MethodListedTwice,    // text: the method's name
    CoefficientMissing,   // text: the name of the method that needs it
    NotAGammaMethod,      // the field names the key that is no such method
    NumberRefused,        // text: the number entry's message, quoting the value as echoed
    NotDiscretisable,     // field "plant"; text: the arithmetic fault's message;
                          // numbers: its FloatError::Kind
    SeedAndSeeds,         // both "seed" and "seeds" given
    BadSeed,              // text: the value as echoed, in quotes when it was a string
    SeedCountOutOfRange,  // numbers: the most seeds from the first, the first, the count
    // Coefficients of the forgetting estimators.
    LambdaOutOfRange,  // lambda outside (0, 1]
    NotPositive,       // noise_variance, trace_limit: must be above 0
    NotNonNegative,    // drift_variance: must not be below 0
    // Plant changes (the field names the change and its key: plant_changes[2].to).
    ChangeIterationsMixed,   // "at" beside "from" or "to"
    ChangeBeforeStart,       // an iteration below 0
    ChangeNotAfterPrevious,  // numbers: the previous change's last iteration
    DriftNotForward,         // "to" not after "from"
    ChangeBeyondRun,         // numbers: the run's last iteration (observations)
    ChangeOfNothing,         // neither gain nor time_constants
    ChangeNotDiscretisable,  // text: the arithmetic fault's message; numbers: its FloatError::Kind
    DriftThroughRefusedPlant,  // a lag time constant crosses -step/2 on the way
  };

  ExperimentError(Code code, const QString& field, const QString& text = QString(),
                  const QList<qint64>& numbers = {})
      : code_(code), field_(field), text_(text), numbers_(numbers) {}

  Code code() const { return code_; }
  const QString& Field() const { return field_; }
  const QString& Text() const { return text_; }
  // The i-th number of the code's list; 0 where it has none.
  qint64 Number(int i) const { return numbers_.value(i); }

  // The problem and the whole message as talvira-batch prints them, "FIELD: PROBLEM".
  QString EnglishProblem() const;
  QString English() const;

  // What a JSON value is, for MethodNotAName.
  enum class JsonKind { Null, TrueOrFalse, Number, Array, Object };

  // The methods' names in the file, in menu order, as messages list them.
  static QString KnownMethods();

  bool operator==(const ExperimentError&) const = default;

 private:
  Code code_;
  QString field_;
  QString text_;
  QList<qint64> numbers_;
};

}  // namespace talvira
