/*
 * Turns an ExperimentError into the English text talvira-batch prints. EnglishProblem picks one
 * sentence per code and fills its placeholders from the stored text and from Number(i). English
 * puts the field and a colon in front of it. KnownMethods joins the method keys of
 * MethodTable::All with commas, in the table's order, for the two messages about a method that is
 * not recognised.
 */
#include "ExperimentError.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

#include "ExperimentState.h"
#include "MethodTable.h"

namespace talvira {

// Rebuilt on each call from the table, so a method added there appears in the messages without
// further change.
QString ExperimentError::KnownMethods() {
  QStringList names;
  for (const MethodEntry& entry : MethodTable::All()) names << QString::fromLatin1(entry.key);
  return names.join(QStringLiteral(", "));
}

QString ExperimentError::EnglishProblem() const {
  // Formats the i-th stored number; a position the error was built without prints as 0, since
  // Number falls back to 0.
  const auto number = [this](int i) { return QString::number(Number(i)); };
  switch (code_) {
    case Code::NotJson:
      // Number(0) is the line counted in the quoted text, and text_ holds the parser's own reason.
      return QStringLiteral("line %1: %2").arg(number(0), text_);
    case Code::NotOneObject:
      return QStringLiteral("the file must hold one JSON object");
    case Code::Missing:
      return QStringLiteral("missing");
    case Code::NotANumber:
      return QStringLiteral("must be a number");
    case Code::NotAWholeNumber:
      return QStringLiteral("must be a whole number");
    case Code::OutOfRange:
      return QStringLiteral("must be between %1 and %2, not %3")
          .arg(number(0), number(1), number(2));
    case Code::NotAnObject:
      return QStringLiteral("must be an object");
    case Code::NotAnArray:
      return QStringLiteral("must be an array");
    case Code::TimeConstantCount:
      // Number(0) is the expected count 2n, so halving it gives n. For example, expected 6 and
      // given 4 reads "must hold 6 values (3 lags, then 3 leads), not 4".
      return QStringLiteral("must hold %1 values (%2 lags, then %2 leads), not %3")
          .arg(number(0), QString::number(Number(0) / 2), number(1));
    case Code::InitialValueCount:
      return QStringLiteral("must hold %1 values (one per parameter), not %2")
          .arg(number(0), number(1));
    case Code::UnknownField:
      return QStringLiteral("unknown field");
    case Code::UnknownInput:
      return QStringLiteral("must be \"white-noise\" or \"step\"");
    case Code::ModelFormsMixed:
      return QStringLiteral("give either samples or left_order and right_order");
    case Code::ModelTooLarge:
      return QStringLiteral("left_order + right_order must be at most %1, not %2")
          .arg(number(0), number(1));
    case Code::NotTrueOrFalse:
      return QStringLiteral("must be true or false");
    case Code::UnknownMethod:
      return QStringLiteral("unknown method \"%1\"; expected one of %2").arg(text_, KnownMethods());
    case Code::MethodNotAName: {
      static const char* const kKinds[] = {"null", "true or false", "a number", "an array",
                                           "an object"};
      // The clamp keeps any stored number a valid index: below 0 reads "null", above 4 reads "an
      // object". The words follow the order of JsonKind (Null, TrueOrFalse, Number, Array,
      // Object), so the two lists must keep the same order.
      const qint64 kind = std::clamp<qint64>(Number(0), 0, std::ssize(kKinds) - 1);
      return QStringLiteral("unknown method: %1, expected one of %2")
          .arg(QLatin1String(kKinds[kind]), KnownMethods());
    }
    case Code::EmptyMethodList:
      return QStringLiteral("the list is empty");
    case Code::MethodListedTwice:
      return QStringLiteral("%1 is listed twice").arg(text_);
    case Code::CoefficientMissing:
      return QStringLiteral("missing; method %1 needs it").arg(text_);
    case Code::NotAGammaMethod:
      return QStringLiteral("not the name of a method that takes GAMMA");
    // Both codes carry a finished message in text_: the number entry's own refusal, or the
    // arithmetic fault's message.
    case Code::NumberRefused:
    case Code::NotDiscretisable:
      return text_;
    case Code::SeedAndSeeds:
      return QStringLiteral("give either seed or seeds");
    // The bounds are those ParseSeed and ReadSeed accept: decimal digits, or hexadecimal after a
    // dollar sign.
    case Code::BadSeed:
      return QStringLiteral("must be a whole number 0..4294967295 or $0..$FFFFFFFF, not %1")
          .arg(text_);
    case Code::SeedCountOutOfRange:
      // Number(0) is how many seeds fit from the first one up to the largest 32-bit value. For
      // first 4294967290 and count 10 this reads "between 1 and 6 (the seeds from 4294967290 up to
      // 4294967295), not 10".
      return QStringLiteral("must be between 1 and %1 (the seeds from %2 up to 4294967295), not %3")
          .arg(number(0), number(1), number(2));
    case Code::LambdaOutOfRange:
      return QStringLiteral("must be above 0 and at most 1");
    case Code::NotPositive:
      return QStringLiteral("must be above 0");
    case Code::NotNonNegative:
      return QStringLiteral("must not be below 0");
    case Code::ChangeIterationsMixed:
      return QStringLiteral("give either at (a jump) or from and to (a drift)");
    case Code::ChangeBeforeStart:
      return QStringLiteral("must not be below 0");
    case Code::ChangeNotAfterPrevious:
      return QStringLiteral("must come after iteration %1, where the previous change ends")
          .arg(number(0));
    case Code::DriftNotForward:
      return QStringLiteral("must come after from");
    case Code::ChangeBeyondRun:
      return QStringLiteral("must be at most %1, the run's last iteration").arg(number(0));
    case Code::ChangeOfNothing:
      return QStringLiteral("give gain, time_constants or both");
    case Code::ChangeNotDiscretisable:
      return QStringLiteral("the plant cannot be discretised with these values (%1)").arg(text_);
    case Code::DriftThroughRefusedPlant:
      return QStringLiteral(
          "the drift passes through a plant that cannot be discretised (2 T + step = 0)");
  }
  // Reached only when code_ holds a value that none of the cases name; the stored text is then the
  // whole problem.
  return text_;
}

// The field is the JSON path or option name as stored, for example "plant.time_constants[2]: must
// be a number".
QString ExperimentError::English() const {
  return field_ + QStringLiteral(": ") + EnglishProblem();
}

}  // namespace talvira
