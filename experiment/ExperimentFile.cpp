#include "ExperimentFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "MethodTable.h"
#include "NumberFormat.h"
#include "PlantDiscretisation.h"
#include "PlantSetup.h"

namespace talvira {

InputError::InputError(const QString& field, const QString& problem)
    : ProgramError((field + QStringLiteral(": ") + problem).toStdString()),
      field_(field),
      problem_(problem) {}

namespace {

QString Indexed(const QString& field, int index) {
  return field + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

void RejectUnknownKeys(const QJsonObject& object, const QString& where, const QStringList& known) {
  for (const QString& key : object.keys()) {
    if (!known.contains(key)) {
      const QString name = ExperimentFile::Echo(key);
      const QString field = where.isEmpty() ? name : where + QLatin1Char('.') + name;
      throw InputError(field, QStringLiteral("unknown field"));
    }
  }
}

bool HasControlCharacter(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
  }
  return false;
}

// The text a dialog field would hold for a value of the file (a string as it
// stands, a JSON number as its shortest round-trip decimal form), and that
// text as messages echo it. A control character makes any text a bad number;
// the entry then gets the text with it escaped, so that its message can show it.
struct FieldText {
  FieldText(const QJsonValue& value, const QString& field) {
    QString text;
    if (value.isString()) {
      text = value.toString();
    } else if (value.isDouble()) {
      text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    } else if (value.isUndefined()) {
      throw InputError(field, QStringLiteral("missing"));
    } else {
      throw InputError(field, QStringLiteral("must be a number"));
    }
    entry = (HasControlCharacter(text) ? ExperimentFile::Echo(text, false) : text).toStdString();
    echo = ExperimentFile::Echo(text);
  }

  // The number entry's message quotes the whole text: show the echo instead.
  InputError Refused(const ProgramError& error, const QString& field) const {
    QString message = QString::fromStdString(error.what());
    message.replace(Quoted(QString::fromStdString(entry)), Quoted(echo));
    return InputError(field, message);
  }

  static QString Quoted(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
  }

  std::string entry;
  QString echo;
};

// A number as a dialog field reads it: the field's text through the program's
// own number entry, then stored as a double.
double ReadDouble(const QJsonValue& value, const QString& field) {
  const FieldText text(value, field);
  try {
    return NumberFormat::ParseDouble(text.entry, '.');
  } catch (const ProgramError& error) {
    throw text.Refused(error, field);
  }
}

std::int64_t ReadInteger(const QJsonValue& value, const QString& field, std::int64_t low,
                         std::int64_t high) {
  std::int64_t result = 0;
  if (value.isDouble()) {
    const double number = value.toDouble();
    if (number != std::floor(number) || std::fabs(number) > 9.0e15) {
      throw InputError(field, QStringLiteral("must be a whole number"));
    }
    result = static_cast<std::int64_t>(number);
  } else if (value.isString()) {
    const FieldText text(value, field);
    try {
      result = NumberFormat::ParseInteger(text.entry);
    } catch (const ProgramError& error) {
      throw text.Refused(error, field);
    }
  } else if (value.isUndefined()) {
    throw InputError(field, QStringLiteral("missing"));
  } else {
    throw InputError(field, QStringLiteral("must be a whole number"));
  }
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
  if (array.size() != expectedSize) {
    throw InputError(field, QStringLiteral("must hold %1 values (%2), not %3")
                                .arg(expectedSize)
                                .arg(why)
                                .arg(array.size()));
  }
  return array;
}

int LineOf(const QByteArray& text, int offset) {
  return 1 + static_cast<int>(text.left(offset).count('\n'));
}

// Numbers beyond the range of a double (1e400, 1e-400) are no JSON numbers to
// the parser. Written as strings, they reach the number entry like any other
// text, whose message then names the field.
QByteArray QuoteNumbersOutOfRange(const QByteArray& json) {
  QByteArray result;
  const char* const end = json.constData() + json.size();
  const char* copied = json.constData();
  bool inString = false;
  for (const char* p = json.constData(); p < end; ++p) {
    if (inString) {
      if (*p == '\\') {
        ++p;
      } else if (*p == '"') {
        inString = false;
      }
      continue;
    }
    if (*p == '"') {
      inString = true;
      continue;
    }
    if (*p != '-' && (*p < '0' || *p > '9')) continue;
    const char* token = p;
    while (p < end && (std::strchr("0123456789+-.eE", *p) != nullptr && *p != '\0')) ++p;
    double value = 0;
    const char* digits = *token == '-' ? token + 1 : token;
    if (std::from_chars(digits, p, value).ec == std::errc::result_out_of_range) {
      if (result.isEmpty()) result.reserve(json.size() + 16);
      result.append(copied, token - copied).append('"').append(token, p - token).append('"');
      copied = p;
    }
    --p;
  }
  if (copied == json.constData()) return json;
  return result.append(copied, end - copied);
}

}  // namespace

ExperimentFile ExperimentFile::Load(const QByteArray& json, ExperimentState& state) {
  QJsonParseError parseError;
  const QByteArray quoted = QuoteNumbersOutOfRange(json);
  const QJsonDocument document = QJsonDocument::fromJson(quoted, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    throw InputError(QStringLiteral("JSON syntax"), QStringLiteral("line %1: %2")
                                                        .arg(LineOf(quoted, parseError.offset))
                                                        .arg(parseError.errorString()));
  }
  if (!document.isObject()) {
    throw InputError(QStringLiteral("JSON syntax"),
                     QStringLiteral("the file must hold one JSON object"));
  }
  const QJsonObject root = document.object();
  RejectUnknownKeys(root, QString(),
                    {"plant", "input", "noise_level", "model", "initial_values", "method", "alpha",
                     "gamma", "observations", "seed", "seeds"});

  ExperimentFile file;
  ExperimentSetup& setup = state.setup;
  file.ReadPlant(root, setup);

  const QJsonValue input = root.value("input");
  if (!input.isUndefined()) {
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
  if (root.contains("noise_level")) {
    setup.NoiseLevel = ReadDouble(root.value("noise_level"), QStringLiteral("noise_level"));
  }

  file.ReadModel(root, setup);
  file.ReadMethods(root);
  Apply(file.methods_.front(), setup);

  setup.ObservationCount = static_cast<std::int32_t>(
      ReadInteger(root.value("observations"), QStringLiteral("observations"),
                  std::numeric_limits<std::int32_t>::min(),
                  // The loop counts up to N inclusive: the largest int32 would never end.
                  std::numeric_limits<std::int32_t>::max() - 1));

  if (root.contains("seed") && root.contains("seeds")) {
    throw InputError(QStringLiteral("seeds"), QStringLiteral("give either seed or seeds"));
  }
  if (root.contains("seed")) file.seed_ = ReadSeed(root.value("seed"), QStringLiteral("seed"));
  if (root.contains("seeds")) file.seeds_ = ReadSeeds(root.value("seeds"));
  file.experiment_ = root;
  file.experiment_.remove(QStringLiteral("seed"));
  file.experiment_.remove(QStringLiteral("seeds"));
  return file;
}

ExperimentFile::SeedRange ExperimentFile::ReadSeeds(const QJsonValue& value) {
  const QJsonObject seeds = ReadObject(value, QStringLiteral("seeds"));
  RejectUnknownKeys(seeds, QStringLiteral("seeds"), {"first", "count"});
  const QString firstField = QStringLiteral("seeds.first");
  if (!seeds.contains("first")) throw InputError(firstField, QStringLiteral("missing"));
  const std::uint32_t first = ReadSeed(seeds.value("first"), firstField);
  const QString countField = QStringLiteral("seeds.count");
  const std::int64_t count =
      ReadInteger(seeds.value("count"), countField, std::numeric_limits<std::int64_t>::min(),
                  std::numeric_limits<std::int64_t>::max());
  return CheckedRange(first, count, countField);
}

ExperimentFile::SeedRange ExperimentFile::CheckedRange(std::uint32_t first, std::int64_t count,
                                                       const QString& field) {
  const std::int64_t room = std::int64_t{std::numeric_limits<std::uint32_t>::max()} - first + 1;
  if (count < 1 || count > room) {
    throw InputError(field, QStringLiteral("must be between 1 and %1 (the seeds from %2 up to "
                                           "4294967295), not %3")
                                .arg(room)
                                .arg(first)
                                .arg(count));
  }
  return {first, count};
}

ExperimentFile::SeedRange ExperimentFile::ParseSeedRange(const QString& text) {
  const QString option = QStringLiteral("--seeds");
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  const std::optional<std::uint32_t> first = colon < 0 ? std::nullopt : ParseSeed(text.left(colon));
  bool countRead = false;
  const qlonglong count = colon < 0 ? 0 : text.mid(colon + 1).toLongLong(&countRead, 10);
  if (!first || !countRead) {
    throw InputError(option, QStringLiteral("must be FIRST:COUNT, FIRST a seed 0..4294967295 "
                                            "and COUNT a whole number, not '%1'")
                                 .arg(Echo(text)));
  }
  return CheckedRange(*first, count, option);
}

std::uint32_t ExperimentFile::ReadSeed(const QJsonValue& value, const QString& field) {
  if (value.isDouble()) {
    const double number = value.toDouble();
    if (number >= 0 && number <= std::numeric_limits<std::uint32_t>::max() &&
        number == std::floor(number)) {
      return static_cast<std::uint32_t>(number);
    }
  } else if (value.isString()) {
    if (const std::optional<std::uint32_t> seed = ParseSeed(value.toString())) return *seed;
  } else {
    throw InputError(field, QStringLiteral("must be a whole number"));
  }
  const FieldText text(value, field);
  throw InputError(field, QStringLiteral("must be a whole number 0..4294967295 or "
                                         "$0..$FFFFFFFF, not %1")
                              .arg(value.isString() ? FieldText::Quoted(text.echo) : text.echo));
}

std::optional<std::uint32_t> ExperimentFile::ParseSeed(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  const bool hexadecimal = i < n && text[i] == QLatin1Char('$');
  if (hexadecimal) ++i;
  if (i == n) return std::nullopt;
  const int base = hexadecimal ? 16 : 10;
  std::uint64_t value = 0;
  for (; i < n; ++i) {
    const int digit = QChar::isDigit(text[i].unicode()) && text[i].unicode() < 0x80
                          ? text[i].unicode() - '0'
                          : (hexadecimal && text[i].toLower() >= QLatin1Char('a') &&
                                     text[i].toLower() <= QLatin1Char('f')
                                 ? text[i].toLower().unicode() - 'a' + 10
                                 : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + static_cast<std::uint64_t>(digit);
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  if (negative && value != 0) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

QString ExperimentFile::Echo(const QString& text, bool shorten) {
  constexpr qsizetype kLongest = 40;
  const QList<uint> characters = text.toUcs4();
  QString echo;
  const qsizetype shown =
      shorten ? std::min<qsizetype>(characters.size(), kLongest) : characters.size();
  for (qsizetype i = 0; i < shown; ++i) {
    const char32_t c = characters[i];
    if (c < 0x20 || c == 0x7F) {
      echo += QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'));
    } else {
      echo += QString::fromUcs4(&c, 1);
    }
  }
  if (shown < characters.size()) echo += QChar(0x2026);
  return echo;
}

void ExperimentFile::ReadPlant(const QJsonObject& root, ExperimentSetup& setup) {
  const QJsonObject plant = ReadObject(root.value("plant"), QStringLiteral("plant"));
  RejectUnknownKeys(plant, QStringLiteral("plant"), {"order", "gain", "time_constants", "step"});

  const int order = static_cast<int>(
      ReadInteger(plant.value("order"), QStringLiteral("plant.order"), 1, kMaxPlantOrder));
  PlantSetup::AcceptOrder(setup, std::to_string(order));

  // The rows of the plant dialog, in its order: KO, T1..T(2n), dT.
  const QString field = QStringLiteral("plant.time_constants");
  const QJsonArray constants = ReadArray(plant.value("time_constants"), field, 2 * order,
                                         QStringLiteral("%1 lags, then %1 leads").arg(order));
  struct Row {
    QJsonValue value;
    QString field;
  };
  std::vector<Row> rows = {{plant.value("gain"), QStringLiteral("plant.gain")}};
  for (int i = 0; i < 2 * order; ++i) rows.push_back({constants.at(i), Indexed(field, i)});
  rows.push_back({plant.value("step"), QStringLiteral("plant.step")});
  for (int row = 1; row <= static_cast<int>(rows.size()); ++row) {
    const Row& entry = rows[row - 1];
    const FieldText text(entry.value, entry.field);
    try {
      PlantSetup::StoreRow(setup, row, text.entry, '.');
    } catch (const ProgramError& error) {
      throw text.Refused(error, entry.field);
    }
  }

  try {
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
  if (initial.isUndefined()) return;  // zero initial conditions
  const QJsonObject values = ReadObject(initial, QStringLiteral("initial_values"));
  RejectUnknownKeys(values, QStringLiteral("initial_values"), {"values", "fixed"});
  const int count = setup.ModelParamCount;
  const QString valuesField = QStringLiteral("initial_values.values");
  const QJsonArray numbers =
      ReadArray(values.value("values"), valuesField, count, QStringLiteral("one per parameter"));
  QJsonArray fixed;
  const QString fixedField = QStringLiteral("initial_values.fixed");
  if (values.contains("fixed")) {
    fixed =
        ReadArray(values.value("fixed"), fixedField, count, QStringLiteral("one per parameter"));
  }
  setup.InitialValuesGiven = true;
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
    setup.InitialTheta[i] = value;
    setup.ModelTheta[i] = value;
    setup.AdjustFlags[i] = held ? 0 : 1;
    setup.FixedChecks[i] = held ? 1 : 0;
  }
}

void ExperimentFile::ReadMethods(const QJsonObject& root) {
  QStringList allNames;
  for (const MethodEntry& entry : MethodTable::All()) allNames << entry.key;
  auto methodOf = [&allNames](const QJsonValue& name, const QString& field) {
    const MethodEntry* entry = MethodTable::FromKey(name.toString().toStdString());
    if (!name.isString() || entry == nullptr) {
      throw InputError(field,
                       QStringLiteral("unknown method \"%1\"; expected one of %2")
                           .arg(name.isString() ? Echo(name.toString()) : QStringLiteral("?"),
                                allNames.join(QStringLiteral(", "))));
    }
    return entry->id;
  };

  const QString field = QStringLiteral("method");
  const QJsonValue method = root.value("method");
  std::vector<Method> ids;
  if (method.isUndefined()) throw InputError(field, QStringLiteral("missing"));
  if (method.isArray()) {
    const QJsonArray list = method.toArray();
    if (list.isEmpty()) throw InputError(field, QStringLiteral("the list is empty"));
    for (int i = 0; i < list.size(); ++i) {
      const Method id = methodOf(list.at(i), Indexed(field, i));
      // Each method's rows go to a file named by the method.
      if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        throw InputError(Indexed(field, i),
                         QStringLiteral("%1 is listed twice").arg(MethodTable::Key(id)));
      }
      ids.push_back(id);
    }
    methodList_ = true;
  } else if (method.toString() == QLatin1String("all")) {
    for (const MethodEntry& entry : MethodTable::All()) ids.push_back(entry.id);
    methodList_ = true;
  } else {
    ids.push_back(methodOf(method, field));
  }

  for (Method id : ids) {
    const char* key = MethodTable::Key(id);
    const bool alpha = MethodTable::TakesAlpha(id);
    const QString coefficient = alpha ? QStringLiteral("alpha") : QStringLiteral("gamma");
    const QJsonValue value = root.value(coefficient);
    if (value.isUndefined()) {
      throw InputError(coefficient, QStringLiteral("missing; method %1 needs it").arg(key));
    }
    if (!alpha && value.isObject()) {
      // One GAMMA per gradient method, by its name.
      const QJsonObject perMethod = value.toObject();
      for (const QString& name : perMethod.keys()) {
        const MethodEntry* named = MethodTable::FromKey(name.toStdString());
        if (named == nullptr || named->coefficient != Coefficient::kGamma) {
          throw InputError(coefficient + QLatin1Char('.') + Echo(name),
                           QStringLiteral("not the name of a method that takes GAMMA"));
        }
      }
      const QString methodField = coefficient + QLatin1Char('.') + QLatin1String(key);
      if (!perMethod.contains(QLatin1String(key))) {
        throw InputError(methodField, QStringLiteral("missing; method %1 needs it").arg(key));
      }
      methods_.push_back({id, ReadDouble(perMethod.value(QLatin1String(key)), methodField)});
    } else {
      methods_.push_back({id, ReadDouble(value, coefficient)});
    }
  }
}

void ExperimentFile::Apply(const MethodChoice& choice, ExperimentSetup& setup) {
  choice.ApplyTo(setup);
}

namespace {

// The keys of the methods as the help lists them, "a", "b" or "c"; the lines
// wrapped under the first one.
QString MethodKeys() {
  constexpr qsizetype kWidth = 88;
  const QString indent(12, QLatin1Char(' '));
  const auto methods = MethodTable::All();
  QString text = QStringLiteral("  \"method\":");
  qsizetype lineStart = 0;
  for (std::size_t i = 0; i < methods.size(); ++i) {
    QString word = QStringLiteral("\"%1\"").arg(QLatin1String(methods[i].key));
    if (i + 2 < methods.size()) {
      word += QLatin1Char(',');
    } else if (i + 2 == methods.size()) {
      word += QStringLiteral(" or");
    } else {
      word += QLatin1Char(';');
    }
    // "a or" and "b;" stay together.
    if (text.size() - lineStart + 1 + word.size() > kWidth) {
      lineStart = text.size() + 1;
      text += QLatin1Char('\n') + indent + word;
    } else {
      text += QLatin1Char(' ') + word;
    }
  }
  return text;
}

}  // namespace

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
)") + MethodKeys() +
         QStringLiteral(R"(
            or a list of them (["rls", "sign"]), or "all" for the eight in menu order
  "alpha":  number, required for rls
  "gamma":  number, required for the other methods; or one per method by name,
            {"kaczmarz": 0.1, "sign": 0.01}
  "observations": N; iterations 0..N run, none when N is negative   (required)
  "seed":   0..4294967295, also as a string, decimal or "$" and hexadecimal
            ("$FFFFFFFF") (optional; --seed overrides; absent: from the clock)
  "seeds":  {"first": S, "count": K}: repeat the experiment with the K seeds
            S..S+K-1 and print a summary (instead of "seed"; --seeds overrides)
Numbers may also be given as strings ("0.1"); they are then read exactly as the
program's dialogs read them. A number beyond the range of a double (1e400) is
read as that text would be.

Output: one JSON object on standard output with plant_theta, model_theta,
iterations, final_squared_error (null after an arithmetic fault), seed, error
(null or the message), failed_at (null or the failing iteration),
output_error (null, or the file and the system's reason when the CSV could not
be written), relative_parameter_error (||model - plant|| / ||plant|| over the
parameters the model and the plant share, at the last iteration; null after a
fault), settled_10pct_at and settled_1pct_at (the first iteration from which
that error stays below 10 % and 1 %, or null).
With a list of methods, every method runs with the same seed (the same input and
noise): {"seed": S, "methods": [the fields above and "method", per method]}.
With seeds: {"experiment", "seeds": [{"first", "count"}], "methods": [{"method",
"runs", "failed", "final_squared_error" and "relative_parameter_error", each
{"count", "mean", "std" (sample), "min", "max", "exact_sum",
"exact_sum_of_squares"} over the runs that completed}]}. The exact sums make the
summary the same whatever --jobs, and let --merge add summaries of other seeds.
--csv FILE writes k,u,y,ym,abs_error,theta_1..theta_M per iteration (parameters
before that iteration's update). A regular file is written under a temporary
name and takes FILE's place only when complete, so an earlier FILE stays intact
if anything fails; a FIFO or a character device is written directly, as a
stream; "-" writes the rows to standard output and the JSON object to standard
error. FILE may not be the experiment file, a directory, or in a directory
that does not exist. With a list of methods FILE is an existing directory and
gets METHOD.csv per method. A sweep over seeds writes no rows.
Exit status: 0 done (a sweep: whatever its runs' faults); 2 bad input (nothing
is run or written); 3 a run ended on an arithmetic fault (rows computed before
it are kept); 4 a CSV or the JSON could not be written (the JSON still reports
the runs, with output_error; 4 takes precedence over 3).)");
}

}  // namespace talvira
