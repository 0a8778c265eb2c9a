/*
 * Reads an experiment file in JSON into the setup of an ExperimentState, and into an
 * ExperimentFile that keeps the method list, the seeds and the rest of the JSON object. Load first
 * quotes numbers that are beyond a double's range, rejects unknown top-level keys, and then reads
 * in a fixed order. The plant comes first, because it fixes the order that later arrays are
 * counted against. Then come the input, noise level, model with its initial values, methods with
 * their coefficients and observations. The plant changes follow, since they are checked against
 * both the plant and the observation count, and the seeds come last. Numbers pass as text through
 * the number entry the dialogs use, and every refusal is thrown as an ExperimentError naming its
 * JSON path.
 */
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
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FloatError.h"
#include "MethodTable.h"
#include "NumberFormat.h"
#include "PlantDiscretisation.h"
#include "PlantSchedule.h"
#include "PlantSetup.h"

namespace talvira {

namespace {

// The path form used in messages: "plant.time_constants" with 2 gives "plant.time_constants[2]".
QString Indexed(const QString& field, int index) {
  return field + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

// Throws at the first key, in the order keys() returns them, that is not in `known`. The field is
// the echoed key, joined to `where` with a dot, or standing alone at the root.
void RejectUnknownKeys(const QJsonObject& object, const QString& where, const QStringList& known) {
  for (const QString& key : object.keys()) {
    if (!known.contains(key)) {
      const QString name = ExperimentFile::Echo(key);
      const QString field = where.isEmpty() ? name : where + QLatin1Char('.') + name;
      throw ExperimentError(ExperimentError::Code::UnknownField, field);
    }
  }
}

// Control characters, line breaks and the characters that change the direction
// of the text around them (Unicode's Bidi_Control): a message echoing them
// would be cut, or shown reordered.
bool Escaped(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Looks only at UTF-16 units below 0x20 and at 0x7F. The C1 range and the direction marks leave
// the entry text as it was given.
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
  // Only strings and JSON numbers become text. An absent value is Missing, and true, false, null,
  // an array or an object are NotANumber. A number is written in its shortest round-trip form, so
  // 0.1 becomes "0.1", not "0.10000000000000001".
  FieldText(const QJsonValue& value, const QString& field) {
    QString text;
    if (value.isString()) {
      text = value.toString();
    } else if (value.isDouble()) {
      text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    } else if (value.isUndefined()) {
      throw ExperimentError(ExperimentError::Code::Missing, field);
    } else {
      throw ExperimentError(ExperimentError::Code::NotANumber, field);
    }
    // `entry` is never shortened; with a control character it is the fully escaped text. `echo` is
    // always escaped and cut to 40 characters, so the two differ for long texts.
    entry = (HasControlCharacter(text) ? ExperimentFile::Echo(text, false) : text).toStdString();
    echo = ExperimentFile::Echo(text);
  }

  // The number entry's message quotes the whole text: show the echo instead.
  ExperimentError Refused(const ProgramError& error, const QString& field) const {
    // Works only when the entry's message quotes the text in single quotes, exactly as `entry`
    // holds it. Each such quotation is replaced by the echo, so a 200-character text shows as 40
    // characters and an ellipsis. A message that does not quote the text passes unchanged.
    QString message = QString::fromStdString(error.what());
    message.replace(Quoted(QString::fromStdString(entry)), Quoted(echo));
    return ExperimentError(ExperimentError::Code::NumberRefused, field, message);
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
    // The decimal separator is fixed to '.', so the result does not depend on the user's locale.
    return NumberFormat::ParseDouble(text.entry, '.');
  } catch (const ProgramError& error) {
    throw text.Refused(error, field);
  }
}

// A gain or time constant as the plant dialog stores it: the field's text
// through the number entry, rounded once to the 6-byte real.
Real6 ReadReal6(const QJsonValue& value, const QString& field) {
  const FieldText text(value, field);
  try {
    // ParseReal keeps the long double, so the only rounding is the one into the 40-bit mantissa of
    // Real6.
    return Real6::FromLongDouble(NumberFormat::ParseReal(text.entry, '.'));
  } catch (const ProgramError& error) {
    throw text.Refused(error, field);
  }
}

std::int64_t ReadInteger(const QJsonValue& value, const QString& field, std::int64_t low,
                         std::int64_t high) {
  // Whole JSON numbers are taken directly. Strings go through the integer entry, and both paths
  // end in the same range check.
  std::int64_t result = 0;
  if (value.isDouble()) {
    const double number = value.toDouble();
    // The 9e15 bound stays below 2^53, so every accepted double is an exact integer and fits the
    // cast. Both 2.5 and 1e16 give NotAWholeNumber.
    if (number != std::floor(number) || std::fabs(number) > 9.0e15) {
      throw ExperimentError(ExperimentError::Code::NotAWholeNumber, field);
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
    throw ExperimentError(ExperimentError::Code::Missing, field);
  } else {
    throw ExperimentError(ExperimentError::Code::NotAWholeNumber, field);
  }
  if (result < low || result > high) {
    // The numbers are {low, high, value}, the order the OutOfRange message reads them in.
    throw ExperimentError(ExperimentError::Code::OutOfRange, field, QString(), {low, high, result});
  }
  return result;
}

QJsonObject ReadObject(const QJsonValue& value, const QString& field) {
  if (value.isUndefined()) throw ExperimentError(ExperimentError::Code::Missing, field);
  if (!value.isObject()) throw ExperimentError(ExperimentError::Code::NotAnObject, field);
  return value.toObject();
}

// `wrongCount`: the code of an array of another size.
QJsonArray ReadArray(const QJsonValue& value, const QString& field, int expectedSize,
                     ExperimentError::Code wrongCount) {
  // An absent array is Missing, and any other type is NotAnArray. A wrong length uses the caller's
  // code, with the numbers {expected, given}.
  if (value.isUndefined()) throw ExperimentError(ExperimentError::Code::Missing, field);
  if (!value.isArray()) throw ExperimentError(ExperimentError::Code::NotAnArray, field);
  const QJsonArray array = value.toArray();
  if (array.size() != expectedSize) {
    throw ExperimentError(wrongCount, field, QString(), {expectedSize, array.size()});
  }
  return array;
}

int LineOf(const QByteArray& text, int offset) {
  // The line is 1-based, counting the newlines before the offset. Quoting adds no newlines, so
  // lines in the quoted text match the file.
  return 1 + static_cast<int>(text.left(offset).count('\n'));
}

// Numbers beyond the range of a double (1e400, 1e-400) are no JSON numbers to
// the parser. Written as strings, they reach the number entry like any other
// text, whose message then names the field.
QByteArray QuoteNumbersOutOfRange(const QByteArray& json) {
  // Copies lazily: `result` stays empty, and `copied` stays at the start, until the first token is
  // quoted. A file without such numbers is returned as given.
  QByteArray result;
  const char* const end = json.constData() + json.size();
  const char* copied = json.constData();
  bool inString = false;
  for (const char* p = json.constData(); p < end; ++p) {
    if (inString) {
      // A backslash skips the next character, so an escaped quote does not end the string. Digits
      // inside strings and keys are never examined.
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
    // A number token starts only at a minus sign or a digit outside a string.
    if (*p != '-' && (*p < '0' || *p > '9')) continue;
    const char* token = p;
    while (p < end && (std::strchr("0123456789+-.eE", *p) != nullptr && *p != '\0')) ++p;
    double value = 0;
    const char* digits = *token == '-' ? token + 1 : token;
    // Only a range error quotes the token: 1e400 becomes "1e400" and -1e-400 becomes "-1e-400". A
    // malformed token such as 1.2.3 stays as written, for the parser to refuse. The minus sign is
    // skipped before from_chars and kept in the copied text.
    if (std::from_chars(digits, p, value).ec == std::errc::result_out_of_range) {
      if (result.isEmpty()) result.reserve(json.size() + 16);
      result.append(copied, token - copied).append('"').append(token, p - token).append('"');
      copied = p;
    }
    // Steps back onto the last character of the token, because the loop's increment would
    // otherwise skip the character after it.
    --p;
  }
  if (copied == json.constData()) return json;
  return result.append(copied, end - copied);
}

}  // namespace

ExperimentFile ExperimentFile::Load(const QByteArray& json, ExperimentState& state) {
  QJsonParseError parseError;
  // Parse errors are reported against the quoted text, which has the same lines as the input.
  const QByteArray quoted = QuoteNumbersOutOfRange(json);
  const QJsonDocument document = QJsonDocument::fromJson(quoted, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    // The numbers are the line and the parser's error code; the text is its reason.
    throw ExperimentError(ExperimentError::Code::NotJson, QStringLiteral("JSON syntax"),
                          parseError.errorString(),
                          {LineOf(quoted, parseError.offset), parseError.error});
  }
  if (!document.isObject()) {
    throw ExperimentError(ExperimentError::Code::NotOneObject, QStringLiteral("JSON syntax"));
  }
  const QJsonObject root = document.object();
  // Top-level keys that some methods ignore are still listed, so that every method can read the
  // same file.
  RejectUnknownKeys(root, QString(),
                    {"plant", "plant_changes", "input", "noise_level", "model", "initial_values",
                     "method", "alpha", "gamma", "lambda", "trace_limit", "drift_variance",
                     "noise_variance", "observations", "seed", "seeds"});

  ExperimentFile file;
  ExperimentSetup& setup = state.setup;
  file.ReadPlant(root, setup);

  const QJsonValue input = root.value("input");
  if (!input.isUndefined()) {
    // A non-string input converts to an empty string and is refused like an unknown name. An
    // absent input leaves InputIsStep as the setup had it.
    const QString kind = input.toString();
    if (kind == QLatin1String("white-noise")) {
      setup.InputIsStep = false;
    } else if (kind == QLatin1String("step")) {
      setup.InputIsStep = true;
    } else {
      throw ExperimentError(ExperimentError::Code::UnknownInput, QStringLiteral("input"));
    }
  }
  // Read only when present; otherwise the setup keeps its previous noise level.
  if (root.contains("noise_level")) {
    setup.NoiseLevel = ReadDouble(root.value("noise_level"), QStringLiteral("noise_level"));
  }

  file.ReadModel(root, setup);
  file.ReadMethods(root, setup);
  // The setup takes the first listed method's choice. ReadMethods either fills methods_ with at
  // least one entry or throws.
  Apply(file.methods_.front(), setup);

  // Required: an absent value throws Missing. Negative counts pass this range.
  setup.ObservationCount = static_cast<std::int32_t>(
      ReadInteger(root.value("observations"), QStringLiteral("observations"),
                  std::numeric_limits<std::int32_t>::min(),
                  // The loop counts up to N inclusive: the largest int32 would never end.
                  std::numeric_limits<std::int32_t>::max() - 1));
  // Checked against the plant and the run's last iteration.
  ReadPlantChanges(root, setup);

  // Refused only when both keys are present; with neither, seed_ and seeds_ keep their defaults.
  if (root.contains("seed") && root.contains("seeds")) {
    throw ExperimentError(ExperimentError::Code::SeedAndSeeds, QStringLiteral("seeds"));
  }
  if (root.contains("seed")) file.seed_ = ReadSeed(root.value("seed"), QStringLiteral("seed"));
  if (root.contains("seeds")) file.seeds_ = ReadSeeds(root.value("seeds"));
  // The stored object keeps every key but the seeds.
  file.experiment_ = root;
  file.experiment_.remove(QStringLiteral("seed"));
  file.experiment_.remove(QStringLiteral("seeds"));
  return file;
}

ExperimentFile::SeedRange ExperimentFile::ReadSeeds(const QJsonValue& value) {
  // The object may hold only first and count.
  const QJsonObject seeds = ReadObject(value, QStringLiteral("seeds"));
  RejectUnknownKeys(seeds, QStringLiteral("seeds"), {"first", "count"});
  const QString firstField = QStringLiteral("seeds.first");
  // Checked here because ReadSeed treats an absent value as NotAWholeNumber, not Missing.
  if (!seeds.contains("first")) throw ExperimentError(ExperimentError::Code::Missing, firstField);
  const std::uint32_t first = ReadSeed(seeds.value("first"), firstField);
  const QString countField = QStringLiteral("seeds.count");
  // The full 64-bit range is accepted here, so a count out of range gets the seed-specific message
  // from CheckedRange, not OutOfRange.
  const std::int64_t count =
      ReadInteger(seeds.value("count"), countField, std::numeric_limits<std::int64_t>::min(),
                  std::numeric_limits<std::int64_t>::max());
  return CheckedRange(first, count, countField);
}

ExperimentFile::SeedRange ExperimentFile::CheckedRange(std::uint32_t first, std::int64_t count,
                                                       const QString& field) {
  // The number of seeds from `first` up to the largest 32-bit value, computed in 64 bits: first 0
  // gives 4294967296, first 4294967295 gives 1.
  const std::int64_t room = std::int64_t{std::numeric_limits<std::uint32_t>::max()} - first + 1;
  if (count < 1 || count > room) {
    throw ExperimentError(ExperimentError::Code::SeedCountOutOfRange, field, QString(),
                          {room, first, count});
  }
  return {first, count};
}

std::uint32_t ExperimentFile::ReadSeed(const QJsonValue& value, const QString& field) {
  // A JSON number must be whole and within 0..4294967295; a string goes through ParseSeed. Any
  // other type, absent included, is NotAWholeNumber.
  if (value.isDouble()) {
    const double number = value.toDouble();
    if (number >= 0 && number <= std::numeric_limits<std::uint32_t>::max() &&
        number == std::floor(number)) {
      return static_cast<std::uint32_t>(number);
    }
  } else if (value.isString()) {
    if (const std::optional<std::uint32_t> seed = ParseSeed(value.toString())) return *seed;
  } else {
    throw ExperimentError(ExperimentError::Code::NotAWholeNumber, field);
  }
  // Reached by a refused number or string. A string's echo is put in single quotes, so -1 shows as
  // -1 and "x" shows as 'x'.
  const FieldText text(value, field);
  throw ExperimentError(ExperimentError::Code::BadSeed, field,
                        value.isString() ? FieldText::Quoted(text.echo) : text.echo);
}

// Leading spaces are skipped (only U+0020), then an optional sign, then an optional dollar sign
// for hexadecimal. At least one digit must follow, and trailing text of any kind is refused. For
// example, "  +12" gives 12, "$ff" gives 255, and "$" or "12 " give nothing.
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
    // Only ASCII digits count, since the check below 0x80 drops digits of other scripts; a to f
    // count in either case, and only after a dollar sign.
    const int digit = QChar::isDigit(text[i].unicode()) && text[i].unicode() < 0x80
                          ? text[i].unicode() - '0'
                          : (hexadecimal && text[i].toLower() >= QLatin1Char('a') &&
                                     text[i].toLower() <= QLatin1Char('f')
                                 ? text[i].toLower().unicode() - 'a' + 10
                                 : -1);
    if (digit < 0) return std::nullopt;
    value = value * base + static_cast<std::uint64_t>(digit);
    // Checked after every digit, so the 64-bit value never exceeds 16 times 2^32 and cannot wrap.
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  // A minus sign is accepted only with zero: "-0" gives 0, "-5" gives nothing.
  if (negative && value != 0) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

QString ExperimentFile::Echo(const QString& text, bool shorten) {
  constexpr qsizetype kLongest = 40;
  // Works on code points, so a surrogate pair counts as one character and is never cut in half.
  const QList<uint> characters = text.toUcs4();
  QString echo;
  const qsizetype shown =
      shorten ? std::min<qsizetype>(characters.size(), kLongest) : characters.size();
  for (qsizetype i = 0; i < shown; ++i) {
    const char32_t c = characters[i];
    if (Escaped(c)) {
      echo += QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'));
    } else {
      echo += QString::fromUcs4(&c, 1);
    }
  }
  // U+2026, the ellipsis, marks a cut text.
  if (shown < characters.size()) echo += QChar(0x2026);
  return echo;
}

void ExperimentFile::ReadPlant(const QJsonObject& root, ExperimentSetup& setup) {
  const QJsonObject plant = ReadObject(root.value("plant"), QStringLiteral("plant"));
  RejectUnknownKeys(plant, QStringLiteral("plant"), {"order", "gain", "time_constants", "step"});

  // The order is range-checked as a JSON value and then passed as text through the dialog's own
  // order entry.
  const int order = static_cast<int>(
      ReadInteger(plant.value("order"), QStringLiteral("plant.order"), 1, kMaxPlantOrder));
  PlantSetup::AcceptOrder(setup, std::to_string(order));

  // The rows of the plant dialog, in its order: KO, T1..T(2n), dT.
  const QString field = QStringLiteral("plant.time_constants");
  // Needs exactly 2n entries: n lags, then n leads.
  const QJsonArray constants = ReadArray(plant.value("time_constants"), field, 2 * order,
                                         ExperimentError::Code::TimeConstantCount);
  struct Row {
    QJsonValue value;
    QString field;
  };
  // Rows are numbered from 1 as in the dialog: row 1 is the gain, rows 2 to 2n+1 are the time
  // constants and row 2n+2 is the step. Order 2 gives 6 rows. An absent gain or step throws
  // Missing from FieldText.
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
    // Runs only after every row is stored, so the first refused row is reported before any
    // arithmetic fault.
    PlantDiscretisation::Discretise(setup);
  } catch (const FloatError& error) {
    // The fault's kind travels as the error's only number.
    throw ExperimentError(ExperimentError::Code::NotDiscretisable, QStringLiteral("plant"),
                          QString::fromLatin1(error.what()), {static_cast<int>(error.kind())});
  }
}

void ExperimentFile::ReadModel(const QJsonObject& root, ExperimentSetup& setup) {
  const QJsonObject model = ReadObject(root.value("model"), QStringLiteral("model"));
  RejectUnknownKeys(model, QStringLiteral("model"), {"left_order", "right_order", "samples"});

  int left = 0;
  int right = 0;
  // Samples mean an impulse-response model: `right` takes the sample count and `left` stays 0.
  if (model.contains("samples")) {
    if (model.contains("left_order") || model.contains("right_order")) {
      throw ExperimentError(ExperimentError::Code::ModelFormsMixed, QStringLiteral("model"));
    }
    form_ = ModelForm::ImpulseResponse;
    right = static_cast<int>(
        ReadInteger(model.value("samples"), QStringLiteral("model.samples"), 0, kModelCapacity));
  } else {
    // Both orders are required here; each absent one throws Missing.
    left = static_cast<int>(ReadInteger(model.value("left_order"),
                                        QStringLiteral("model.left_order"), 0, kModelCapacity));
    right = static_cast<int>(ReadInteger(model.value("right_order"),
                                         QStringLiteral("model.right_order"), 0, kModelCapacity));
    // Each order is at most kModelCapacity alone; together they must also fit, so 10 and 10 with a
    // capacity of 16 give ModelTooLarge with {16, 20}.
    if (left + right > kModelCapacity) {
      throw ExperimentError(ExperimentError::Code::ModelTooLarge, QStringLiteral("model"),
                            QString(), {kModelCapacity, left + right});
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
  // The values must number exactly one per parameter. So must fixed, when it is given.
  const QJsonArray numbers = ReadArray(values.value("values"), valuesField, count,
                                       ExperimentError::Code::InitialValueCount);
  QJsonArray fixed;
  const QString fixedField = QStringLiteral("initial_values.fixed");
  if (values.contains("fixed")) {
    fixed = ReadArray(values.value("fixed"), fixedField, count,
                      ExperimentError::Code::InitialValueCount);
  }
  setup.InitialValuesGiven = true;
  // The setup's arrays are filled from index 1: JSON entry i - 1 goes to index i, while messages
  // name the JSON index.
  for (int i = 1; i <= count; ++i) {
    const double value = ReadDouble(numbers.at(i - 1), Indexed(valuesField, i - 1));
    bool held = false;
    if (!fixed.isEmpty()) {
      const QJsonValue flag = fixed.at(i - 1);
      // Each flag must be a JSON boolean; 0 or "true" are refused.
      if (!flag.isBool()) {
        throw ExperimentError(ExperimentError::Code::NotTrueOrFalse, Indexed(fixedField, i - 1));
      }
      held = flag.toBool();
    }
    setup.InitialTheta[i] = value;
    setup.ModelTheta[i] = value;
    // A held parameter gets AdjustFlags 0 and FixedChecks 1, and a free one the reverse. Without a
    // fixed list every parameter is free.
    setup.AdjustFlags[i] = held ? 0 : 1;
    setup.FixedChecks[i] = held ? 1 : 0;
  }
}

void ExperimentFile::ReadMethods(const QJsonObject& root, ExperimentSetup& setup) {
  auto methodOf = [](const QJsonValue& name, const QString& field) {
    // Anything but a string names its JSON type for the message, in the order of JsonKind.
    if (!name.isString()) {
      using Kind = ExperimentError::JsonKind;
      const Kind kind = name.isNull()     ? Kind::Null
                        : name.isBool()   ? Kind::TrueOrFalse
                        : name.isDouble() ? Kind::Number
                        : name.isArray()  ? Kind::Array
                                          : Kind::Object;
      throw ExperimentError(ExperimentError::Code::MethodNotAName, field, QString(),
                            {static_cast<qint64>(kind)});
    }
    // Lookup is by the method's key, as written in the file.
    const MethodEntry* entry = MethodTable::FromKey(name.toString().toStdString());
    if (entry == nullptr) {
      // The unknown name is echoed, escaped and shortened.
      throw ExperimentError(ExperimentError::Code::UnknownMethod, field, Echo(name.toString()));
    }
    return entry->id;
  };

  const QString field = QStringLiteral("method");
  const QJsonValue method = root.value("method");
  std::vector<Method> ids;
  if (method.isUndefined()) throw ExperimentError(ExperimentError::Code::Missing, field);
  // An array lists methods in the order they run. The string "all" takes every table entry in
  // table order. Any other value must name one method, and a non-string is reported as such by
  // methodOf.
  if (method.isArray()) {
    const QJsonArray list = method.toArray();
    if (list.isEmpty()) throw ExperimentError(ExperimentError::Code::EmptyMethodList, field);
    for (int i = 0; i < list.size(); ++i) {
      const Method id = methodOf(list.at(i), Indexed(field, i));
      // Each method's rows go to a file named by the method.
      if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        throw ExperimentError(ExperimentError::Code::MethodListedTwice, Indexed(field, i),
                              QString::fromLatin1(MethodTable::Key(id)));
      }
      ids.push_back(id);
    }
    // Set for any array, even one with a single entry, and for "all"; a single name leaves it
    // false.
    methodList_ = true;
  } else if (method.toString() == QLatin1String("all")) {
    for (const MethodEntry& entry : MethodTable::All()) ids.push_back(entry.id);
    methodList_ = true;
  } else {
    ids.push_back(methodOf(method, field));
  }

  // Every coefficient given is read, whether a method takes it or not: a bad
  // one is refused now, not when a method that takes it is added to the list.
  const QString alphaField = QStringLiteral("alpha");
  const QString gammaField = QStringLiteral("gamma");
  std::optional<double> alpha;
  std::optional<double> gamma;
  std::map<Method, double> gammaOf;
  if (root.contains(alphaField)) alpha = ReadDouble(root.value(alphaField), alphaField);
  const QJsonValue gammaValue = root.value(gammaField);
  // An object gives one GAMMA per method, keyed by name. Each key must name a method whose
  // coefficient is GAMMA; it is refused even when the method is not listed.
  if (gammaValue.isObject()) {
    // One GAMMA per gradient method, by its name.
    const QJsonObject perMethod = gammaValue.toObject();
    for (const QString& name : perMethod.keys()) {
      const MethodEntry* named = MethodTable::FromKey(name.toStdString());
      if (named == nullptr || named->coefficient != Coefficient::kGamma) {
        throw ExperimentError(ExperimentError::Code::NotAGammaMethod,
                              gammaField + QLatin1Char('.') + Echo(name));
      }
      gammaOf[named->id] = ReadDouble(perMethod.value(name), gammaField + QLatin1Char('.') + name);
    }
  } else if (!gammaValue.isUndefined()) {
    // A plain value is one GAMMA shared by every gradient method in the list.
    gamma = ReadDouble(gammaValue, gammaField);
  }

  // The coefficients of the forgetting estimators, each in its range; kept in
  // the setup when given, so that a saved experiment comes back as it was.
  auto readChecked = [&root](const char* key, bool (*accepted)(double),
                             ExperimentError::Code refusal) -> std::optional<double> {
    const QString name = QString::fromLatin1(key);
    // Absent gives nullopt, and the setup keeps its value. Present but outside its range throws
    // the given code, named after the key.
    if (!root.contains(name)) return std::nullopt;
    const double value = ReadDouble(root.value(name), name);
    if (!accepted(value)) throw ExperimentError(refusal, name);
    return value;
  };
  const std::optional<double> lambda =
      readChecked("lambda", &MethodChoice::LambdaAccepted, ExperimentError::Code::LambdaOutOfRange);
  const std::optional<double> traceLimit = readChecked(
      "trace_limit", &MethodChoice::TraceLimitAccepted, ExperimentError::Code::NotPositive);
  const std::optional<double> driftVariance =
      readChecked("drift_variance", &MethodChoice::DriftVarianceAccepted,
                  ExperimentError::Code::NotNonNegative);
  const std::optional<double> noiseVariance = readChecked(
      "noise_variance", &MethodChoice::NoiseVarianceAccepted, ExperimentError::Code::NotPositive);
  if (lambda) setup.Lambda = *lambda;
  if (traceLimit) setup.TraceLimit = *traceLimit;
  if (driftVariance) setup.DriftVariance = *driftVariance;
  if (noiseVariance) setup.NoiseVariance = *noiseVariance;
  auto required = [](const std::optional<double>& value, const char* name, const char* key) {
    // Names the missing key as the field and the method that needs it as the text.
    if (!value) {
      throw ExperimentError(ExperimentError::Code::CoefficientMissing, QString::fromLatin1(name),
                            QString::fromLatin1(key));
    }
    return *value;
  };

  for (Method id : ids) {
    const char* key = MethodTable::Key(id);
    // Methods that take alpha carry it as their coefficient. The forgetting estimator also needs
    // lambda, and Kalman needs both variances.
    if (MethodTable::TakesAlpha(id)) {
      if (!alpha) {
        throw ExperimentError(ExperimentError::Code::CoefficientMissing, alphaField,
                              QString::fromLatin1(key));
      }
      MethodChoice choice{id, *alpha};
      if (id == Method::kRlsForgetting) {
        choice.lambda = required(lambda, "lambda", key);
        // An absent trace_limit becomes 0, which the forgetting kernel treats as no bound, since
        // it scales only when the limit is above 0.
        choice.traceLimit = traceLimit.value_or(0.0);
      } else if (id == Method::kKalman) {
        choice.driftVariance = required(driftVariance, "drift_variance", key);
        choice.noiseVariance = required(noiseVariance, "noise_variance", key);
      }
      methods_.push_back(choice);
    } else if (gammaValue.isObject()) {
      const auto given = gammaOf.find(id);
      if (given == gammaOf.end()) {
        throw ExperimentError(ExperimentError::Code::CoefficientMissing,
                              gammaField + QLatin1Char('.') + QLatin1String(key),
                              QString::fromLatin1(key));
      }
      methods_.push_back({id, given->second});
    } else {
      if (!gamma) {
        throw ExperimentError(ExperimentError::Code::CoefficientMissing, gammaField,
                              QString::fromLatin1(key));
      }
      methods_.push_back({id, *gamma});
    }
  }
}

namespace {

// A problem of the changes as the file names it: plant_changes[i].key.
ExperimentError ChangeError(const PlantChangeProblem& problem,
                            const std::vector<PlantChange>& changes, std::int32_t last) {
  using Code = ExperimentError::Code;
  using Field = PlantChangeProblem::Field;
  using Kind = PlantChangeProblem::Kind;
  // Maps a schedule problem back to the JSON key. A jump has only "at", so both its from and to
  // fields are reported there.
  const PlantChange& change = changes[static_cast<std::size_t>(problem.change)];
  QString field = Indexed(QStringLiteral("plant_changes"), problem.change);
  switch (problem.field) {
    case Field::kFrom:
      field += change.drift ? QStringLiteral(".from") : QStringLiteral(".at");
      break;
    case Field::kTo:
      field += change.drift ? QStringLiteral(".to") : QStringLiteral(".at");
      break;
    case Field::kGain:
      field += QStringLiteral(".gain");
      break;
    case Field::kTimeConstant:
      field += QStringLiteral(".time_constants");
      // The timeConstant field counts from 1, with 0 meaning the whole array: 3 becomes
      // plant_changes[i].time_constants[2].
      if (problem.timeConstant > 0) field = Indexed(field, problem.timeConstant - 1);
      break;
    case Field::kChange:
      break;
  }
  switch (problem.kind) {
    case Kind::kNegative:
      return ExperimentError(Code::ChangeBeforeStart, field);
    case Kind::kNotAfterPrevious:
      // The number is the previous change's last iteration, the one this change must come after.
      return ExperimentError(Code::ChangeNotAfterPrevious, field, QString(),
                             {changes[static_cast<std::size_t>(problem.change) - 1].to});
    case Kind::kEmptyDrift:
      return ExperimentError(Code::DriftNotForward, field);
    case Kind::kBeyondRun:
      return ExperimentError(Code::ChangeBeyondRun, field, QString(), {last});
    case Kind::kNothingChanged:
      return ExperimentError(Code::ChangeOfNothing, field);
    case Kind::kNotDiscretisable:
      return ExperimentError(Code::ChangeNotDiscretisable, field,
                             QString::fromLatin1(FloatError::MessageFor(problem.fault)),
                             {static_cast<int>(problem.fault)});
    case Kind::kDriftNotDiscretisable:
      return ExperimentError(Code::DriftThroughRefusedPlant, field);
  }
  // Reached only when problem.kind holds a value that none of the cases name.
  return ExperimentError(Code::ChangeOfNothing, field);
}

}  // namespace

void ExperimentFile::ReadPlantChanges(const QJsonObject& root, ExperimentSetup& setup) {
  const QString listField = QStringLiteral("plant_changes");
  if (!root.contains(listField)) return;
  const QJsonValue value = root.value(listField);
  if (!value.isArray()) throw ExperimentError(ExperimentError::Code::NotAnArray, listField);
  const QJsonArray list = value.toArray();
  // The whole 32-bit range is accepted, so negative or out-of-order iterations reach
  // PlantSchedule::Check and get its specific messages, not OutOfRange.
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  std::vector<PlantChange> changes;
  for (int i = 0; i < list.size(); ++i) {
    const QString at = Indexed(listField, i);
    const QJsonObject entry = ReadObject(list.at(i), at);
    RejectUnknownKeys(entry, at, {"at", "from", "to", "gain", "time_constants"});
    PlantChange change;
    const auto key = [&at](const char* name) { return at + QLatin1Char('.') + name; };
    if (entry.contains("at")) {
      if (entry.contains("from") || entry.contains("to")) {
        throw ExperimentError(ExperimentError::Code::ChangeIterationsMixed, at);
      }
      change.from =
          static_cast<std::int32_t>(ReadInteger(entry.value("at"), key("at"), kLow, kHigh));
      change.to = change.from;
    } else {
      // With neither form given, the message asks for "at". A drift with only one of from and to
      // throws Missing for the other.
      if (!entry.contains("from") && !entry.contains("to")) {
        throw ExperimentError(ExperimentError::Code::Missing, key("at"));
      }
      // `drift` marks the from/to form; a jump has from equal to to.
      change.drift = true;
      change.from =
          static_cast<std::int32_t>(ReadInteger(entry.value("from"), key("from"), kLow, kHigh));
      change.to = static_cast<std::int32_t>(ReadInteger(entry.value("to"), key("to"), kLow, kHigh));
    }
    if (entry.contains("gain")) {
      change.hasGain = true;
      // Gains and time constants are rounded to the 6-byte real, as the plant dialog stores them.
      change.gain = ReadReal6(entry.value("gain"), key("gain"));
    }
    if (entry.contains("time_constants")) {
      // The order never changes: as many as the plant has.
      const QString field = key("time_constants");
      // The count follows the order read by ReadPlant, which Load always calls before this.
      const QJsonArray constants =
          ReadArray(entry.value("time_constants"), field, 2 * setup.PlantOrder,
                    ExperimentError::Code::TimeConstantCount);
      change.hasTimeConstants = true;
      for (int j = 0; j < constants.size(); ++j) {
        // Stored from index 1, matching the plant dialog's numbering T1..T(2n).
        change.timeConstants[j + 1] = ReadReal6(constants.at(j), Indexed(field, j));
      }
    }
    changes.push_back(change);
  }
  // Checks the whole list only after every entry has been read. The setup's changes are replaced
  // only when the check passes, so a refused file leaves them as they were.
  if (const auto problem = PlantSchedule::Check(setup, changes, setup.ObservationCount)) {
    throw ChangeError(*problem, changes, setup.ObservationCount);
  }
  setup.PlantChanges = std::move(changes);
}

void ExperimentFile::Apply(const MethodChoice& choice, ExperimentSetup& setup) {
  // Used by Load with the first method; the choice itself writes its coefficients into the setup.
  choice.ApplyTo(setup);
}

}  // namespace talvira
