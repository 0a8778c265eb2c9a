/*
 * Reads a JSON experiment file into an ExperimentSetup, checking each field and throwing
 * InputError with the field's path, such as plant.time_constants[2]. Load parses the text and
 * refuses unknown top-level keys. It then calls ReadPlant, ReadModel and ReadMethod and reads the
 * remaining scalars. ReadModel sets the parameter count before it reads the initial value arrays
 * that must match it. Numbers go through FieldText and the program's own number entry or
 * PlantSetup::StoreRow, so each value is read as a dialog would read its text. The setup is filled
 * while reading goes on, so a throw can leave it partly written.
 */
#include "ExperimentFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MethodNames.h"
#include "NumberFormat.h"
#include "PlantDiscretisation.h"
#include "PlantSetup.h"

namespace talvira {

// The base message is "field: problem"; both parts are also kept apart for callers that want them
// separately.
InputError::InputError(const QString& field, const QString& problem)
    : ProgramError((field + QStringLiteral(": ") + problem).toStdString()),
      field_(field),
      problem_(problem) {}

namespace {

// For example, Indexed("plant.time_constants", 2) gives plant.time_constants[2].
QString Indexed(const QString& field, int index) {
  return field + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

// The first key not in known is thrown as unknown. Its path gets where and a dot in front, unless
// where is empty.
void RejectUnknownKeys(const QJsonObject& object, const QString& where, const QStringList& known) {
  for (const QString& key : object.keys()) {
    if (!known.contains(key)) {
      const QString field = where.isEmpty() ? key : where + QLatin1Char('.') + key;
      throw InputError(field, QStringLiteral("unknown field"));
    }
  }
}

// The text a dialog field would hold for a value of the file: a string as it
// stands, a JSON number as its shortest round-trip decimal form.
std::string FieldText(const QJsonValue& value, const QString& field) {
  if (value.isString()) return value.toString().toStdString();
  if (value.isDouble()) {
    // FloatingPointShortest gives the shortest decimal that reads back to the same double, so 0.1
    // becomes "0.1" rather than a seventeen-digit expansion.
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString();
  }
  // value() of a missing key is undefined and is reported as missing. Null, booleans, arrays and
  // objects are reported as not numbers.
  if (value.isUndefined()) throw InputError(field, QStringLiteral("missing"));
  throw InputError(field, QStringLiteral("must be a number"));
}

// A number as a dialog field reads it: the field's text through the program's
// own number entry, then stored as a double.
double ReadDouble(const QJsonValue& value, const QString& field) {
  const std::string text = FieldText(value, field);
  try {
    // The decimal separator is always '.', and a ProgramError from the number entry becomes an
    // InputError under this field.
    return NumberFormat::ParseDouble(text, '.');
  } catch (const ProgramError& error) {
    throw InputError(field, QString::fromStdString(error.what()));
  }
}

std::int64_t ReadInteger(const QJsonValue& value, const QString& field, std::int64_t low,
                         std::int64_t high) {
  std::int64_t result = 0;
  if (value.isDouble()) {
    const double number = value.toDouble();
    // 9.0e15 lies below 2^53, where every whole double is exact, so the cast to int64 is exact; a
    // fraction such as 2.5 is refused.
    if (number != std::floor(number) || std::fabs(number) > 9.0e15) {
      throw InputError(field, QStringLiteral("must be a whole number"));
    }
    result = static_cast<std::int64_t>(number);
  } else if (value.isString()) {
    try {
      // A string goes through the program's integer entry, not through a double, so it avoids the
      // 2^53 limit before the range check.
      result = NumberFormat::ParseInteger(value.toString().toStdString());
    } catch (const ProgramError& error) {
      throw InputError(field, QString::fromStdString(error.what()));
    }
  } else if (value.isUndefined()) {
    throw InputError(field, QStringLiteral("missing"));
  } else {
    throw InputError(field, QStringLiteral("must be a whole number"));
  }
  // The range applies to both forms. For example, order 5 against limits 1 and 3 gives "must be
  // between 1 and 3, not 5".
  if (result < low || result > high) {
    throw InputError(
        field, QStringLiteral("must be between %1 and %2, not %3").arg(low).arg(high).arg(result));
  }
  return result;
}

QJsonObject ReadObject(const QJsonValue& value, const QString& field) {
  if (value.isUndefined()) throw InputError(field, QStringLiteral("missing"));
  if (!value.isObject()) throw InputError(field, QStringLiteral("must be an object"));
  return value.toObject();
}

QJsonArray ReadArray(const QJsonValue& value, const QString& field, int expectedSize,
                     const QString& why) {
  if (value.isUndefined()) throw InputError(field, QStringLiteral("missing"));
  if (!value.isArray()) throw InputError(field, QStringLiteral("must be an array"));
  const QJsonArray array = value.toArray();
  // The length must match exactly, and why tells in the message what the values are for.
  if (array.size() != expectedSize) {
    throw InputError(field, QStringLiteral("must hold %1 values (%2), not %3")
                                .arg(expectedSize)
                                .arg(why)
                                .arg(array.size()));
  }
  return array;
}

int LineOf(const QByteArray& text, int offset) {
  // Line numbers are 1-based: the count of newlines before the offset, plus one.
  return 1 + static_cast<int>(text.left(offset).count('\n'));
}

}  // namespace

ExperimentFile ExperimentFile::Load(const QByteArray& json, ExperimentState& state) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    // A syntax error reports the line of the failing offset together with Qt's description of it.
    throw InputError(QStringLiteral("JSON syntax"), QStringLiteral("line %1: %2")
                                                        .arg(LineOf(json, parseError.offset))
                                                        .arg(parseError.errorString()));
  }
  // Valid JSON whose top level is an array or a scalar is refused as well.
  if (!document.isObject()) {
    throw InputError(QStringLiteral("JSON syntax"),
                     QStringLiteral("the file must hold one JSON object"));
  }
  const QJsonObject root = document.object();
  RejectUnknownKeys(root, QString(),
                    {"plant", "input", "noise_level", "model", "initial_values", "method", "alpha",
                     "gamma", "observations", "seed"});

  ExperimentFile file;
  ExperimentSetup& setup = state.setup;
  file.ReadPlant(root, setup);

  const QJsonValue input = root.value("input");
  if (!input.isUndefined()) {
    // toString of a non-string gives an empty string, which leads to the same error as an unknown
    // name. When input is absent, the setup keeps its own choice.
    const QString kind = input.toString();
    if (kind == QLatin1String("white-noise")) {
      setup.InputIsStep = false;
    } else if (kind == QLatin1String("step")) {
      setup.InputIsStep = true;
    } else {
      throw InputError(QStringLiteral("input"),
                       QStringLiteral("must be \"white-noise\" or \"step\""));
    }
  }
  // noise_level is optional; when it is absent, the setup keeps its current value.
  if (root.contains("noise_level")) {
    setup.NoiseLevel = ReadDouble(root.value("noise_level"), QStringLiteral("noise_level"));
  }

  file.ReadModel(root, setup);
  file.ReadMethod(root, setup);

  // The lower bound lets any negative count through; the help text states that no iteration runs
  // then.
  setup.ObservationCount = static_cast<std::int32_t>(
      ReadInteger(root.value("observations"), QStringLiteral("observations"),
                  std::numeric_limits<std::int32_t>::min(),
                  // The loop counts up to N inclusive: the largest int32 would never end.
                  std::numeric_limits<std::int32_t>::max() - 1));

  if (root.contains("seed")) {
    // The range check up to the uint32 maximum makes the cast exact. Without a seed key, seed_
    // stays empty.
    file.seed_ = static_cast<std::uint32_t>(ReadInteger(
        root.value("seed"), QStringLiteral("seed"), 0, std::numeric_limits<std::uint32_t>::max()));
  }
  return file;
}

void ExperimentFile::ReadPlant(const QJsonObject& root, ExperimentSetup& setup) {
  const QJsonObject plant = ReadObject(root.value("plant"), QStringLiteral("plant"));
  RejectUnknownKeys(plant, QStringLiteral("plant"), {"order", "gain", "time_constants", "step"});

  // The order goes through AcceptOrder as text first, so the setup knows the order before the rows
  // that depend on it are stored.
  const int order = static_cast<int>(
      ReadInteger(plant.value("order"), QStringLiteral("plant.order"), 1, kMaxPlantOrder));
  PlantSetup::AcceptOrder(setup, std::to_string(order));

  // The rows of the plant dialog, in its order: KO, T1..T(2n), dT.
  const QString field = QStringLiteral("plant.time_constants");
  // Exactly 2 * order constants are expected: the lags first, then the leads.
  const QJsonArray constants = ReadArray(plant.value("time_constants"), field, 2 * order,
                                         QStringLiteral("%1 lags, then %1 leads").arg(order));
  struct Row {
    QJsonValue value;
    QString field;
  };
  std::vector<Row> rows = {{plant.value("gain"), QStringLiteral("plant.gain")}};
  for (int i = 0; i < 2 * order; ++i) rows.push_back({constants.at(i), Indexed(field, i)});
  rows.push_back({plant.value("step"), QStringLiteral("plant.step")});
  // Rows are numbered from 1, as in the dialog: gain is row 1, the constants are rows 2 to 2n+1,
  // and step is row 2n+2. For order 2 that gives rows 1 to 6.
  for (int row = 1; row <= static_cast<int>(rows.size()); ++row) {
    const Row& entry = rows[row - 1];
    try {
      PlantSetup::StoreRow(setup, row, FieldText(entry.value, entry.field), '.');
    } catch (const InputError&) {
      throw;
    } catch (const ProgramError& error) {
      throw InputError(entry.field, QString::fromStdString(error.what()));
    }
  }

  try {
    // Discretisation runs only after every row is stored, and an arithmetic fault there is
    // reported against the whole plant.
    PlantDiscretisation::Discretise(setup);
  } catch (const FloatError& error) {
    throw InputError(QStringLiteral("plant"), QString::fromLatin1(error.what()));
  }
}

void ExperimentFile::ReadModel(const QJsonObject& root, ExperimentSetup& setup) {
  const QJsonObject model = ReadObject(root.value("model"), QStringLiteral("model"));
  RejectUnknownKeys(model, QStringLiteral("model"), {"left_order", "right_order", "samples"});

  int left = 0;
  int right = 0;
  // samples alone means an impulse-response model: a left order of 0 and a right order equal to
  // the sample count.
  if (model.contains("samples")) {
    if (model.contains("left_order") || model.contains("right_order")) {
      throw InputError(QStringLiteral("model"),
                       QStringLiteral("give either samples or left_order and right_order"));
    }
    right = static_cast<int>(
        ReadInteger(model.value("samples"), QStringLiteral("model.samples"), 0, kModelCapacity));
  } else {
    left = static_cast<int>(ReadInteger(model.value("left_order"),
                                        QStringLiteral("model.left_order"), 0, kModelCapacity));
    right = static_cast<int>(ReadInteger(model.value("right_order"),
                                         QStringLiteral("model.right_order"), 0, kModelCapacity));
    // Each order is bounded by kModelCapacity on its own, so their sum needs a check of its own.
    if (left + right > kModelCapacity) {
      throw InputError(QStringLiteral("model"),
                       QStringLiteral("left_order + right_order must be at most %1, not %2")
                           .arg(kModelCapacity)
                           .arg(left + right));
    }
  }
  setup.ModelLeftOrder = left;
  setup.ModelRightOrder = right;
  setup.ModelParamCount = left + right;

  const QJsonValue initial = root.value("initial_values");
  // Without initial_values, InitialValuesGiven is not set and the parameter arrays stay as they
  // were.
  if (initial.isUndefined()) return;  // zero initial conditions
  const QJsonObject values = ReadObject(initial, QStringLiteral("initial_values"));
  RejectUnknownKeys(values, QStringLiteral("initial_values"), {"values", "fixed"});
  const int count = setup.ModelParamCount;
  const QString valuesField = QStringLiteral("initial_values.values");
  const QJsonArray numbers =
      ReadArray(values.value("values"), valuesField, count, QStringLiteral("one per parameter"));
  // fixed is optional; when it is left empty, every parameter is adjusted.
  QJsonArray fixed;
  const QString fixedField = QStringLiteral("initial_values.fixed");
  if (values.contains("fixed")) {
    fixed =
        ReadArray(values.value("fixed"), fixedField, count, QStringLiteral("one per parameter"));
  }
  setup.InitialValuesGiven = true;
  // The setup arrays are indexed from 1 and the JSON arrays from 0. Each value is read before its
  // flag, so at the same index a bad value is reported first.
  for (int i = 1; i <= count; ++i) {
    const double value = ReadDouble(numbers.at(i - 1), Indexed(valuesField, i - 1));
    bool held = false;
    if (!fixed.isEmpty()) {
      const QJsonValue flag = fixed.at(i - 1);
      if (!flag.isBool()) {
        throw InputError(Indexed(fixedField, i - 1), QStringLiteral("must be true or false"));
      }
      held = flag.toBool();
    }
    // The value goes to both the initial and the current model parameters. A held parameter is
    // marked as not adjusted and as checked fixed.
    setup.InitialTheta[i] = value;
    setup.ModelTheta[i] = value;
    setup.AdjustFlags[i] = held ? 0 : 1;
    setup.FixedChecks[i] = held ? 1 : 0;
  }
}

void ExperimentFile::ReadMethod(const QJsonObject& root, ExperimentSetup& setup) {
  const QJsonValue method = root.value("method");
  if (method.isUndefined()) throw InputError(QStringLiteral("method"), QStringLiteral("missing"));
  // toString of a non-string gives an empty key. Both the type and the lookup are checked, so
  // either failure gets the same message listing the method keys.
  const std::optional<std::uint8_t> id = MethodNames::FromKey(method.toString().toStdString());
  if (!method.isString() || !id) {
    QStringList names;
    // Lists the key of each id from 0 through kMethodSign.
    for (std::uint8_t m = 0; m <= kMethodSign; ++m) names << MethodNames::Key(m);
    throw InputError(QStringLiteral("method"),
                     QStringLiteral("unknown method \"%1\"; expected one of %2")
                         .arg(method.isString() ? method.toString() : QStringLiteral("?"),
                              names.join(QStringLiteral(", "))));
  }
  setup.EstimationMethod = *id;
  const char* key = MethodNames::Key(*id);
  // rls reads only alpha, and every other method reads only gamma. The unused key is allowed in
  // the file but is not read.
  if (*id == kMethodRls) {
    if (!root.contains("alpha")) {
      throw InputError(QStringLiteral("alpha"),
                       QStringLiteral("missing; method %1 needs it").arg(key));
    }
    setup.Alpha = ReadDouble(root.value("alpha"), QStringLiteral("alpha"));
  } else {
    if (!root.contains("gamma")) {
      throw InputError(QStringLiteral("gamma"),
                       QStringLiteral("missing; method %1 needs it").arg(key));
    }
    setup.Gamma = ReadDouble(root.value("gamma"), QStringLiteral("gamma"));
  }
}

// The text gives the order as 1..3 and L + R <= 20 in plain numbers, while the checks use
// kMaxPlantOrder and kModelCapacity, so changing those constants needs this text changed as well.
QString ExperimentFile::FormatHelp() {
  return QStringLiteral(R"(Experiment file: one JSON object.
  "plant":  {"order": 1..3, "gain": KO, "time_constants": [2n values: lags T1..Tn,
             then leads T(n+1)..T(2n)], "step": dT}   (required)
            Gain and time constants are rounded to the program's 6-byte real and the
            plant is discretised by the bilinear substitution, as in the plant dialog.
  "input":  "white-noise" (default) or "step"
  "noise_level": number (default 0)
  "model":  {"left_order": L, "right_order": R} (difference equation) or
            {"samples": N} (impulse response); L, R >= 0 and L + R <= 20   (required)
  "initial_values": {"values": [M numbers], "fixed": [M true/false]}
            omit for zero initial conditions; "fixed" defaults to all false
  "method": "rls", "stochastic-approximation", "kaczmarz", "gradient-quadratic",
            "gradient-modulus", "simplified-quadratic", "simplified-modulus" or "sign"
  "alpha":  number, required for rls
  "gamma":  number, required for the other methods
  "observations": N; iterations 0..N run, none when N is negative   (required)
  "seed":   0..4294967295 (optional; --seed overrides; absent: from the clock)
Numbers may also be given as strings ("0.1"); they are then read exactly as the
program's dialogs read them.

Output: one JSON object on standard output with plant_theta, model_theta,
iterations, final_squared_error, seed, error (null or the message) and failed_at.
--csv FILE writes k,u,y,ym,abs_error,theta_1..theta_M per iteration (parameters
before that iteration's update). Exit status: 0 done, 2 bad input, 3 the run
ended on an arithmetic fault (rows computed before it are kept).)");
}

}  // namespace talvira
