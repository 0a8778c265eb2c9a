/*
 * Turns an ExperimentError into text in the window program's language. Describe handles the
 * messages that are not about one field: JSON syntax, a file that is not one object, and a plant
 * that cannot be discretised (except for an invalid operation). Every other error goes through
 * Field and Problem. Problem picks a message by error code, filling numbers from error.Number(i)
 * and text from error.Text(). Codes the window has no words for fall back to the error's English
 * problem. JsonProblem maps the parser's code, kept in Number(1), while Number(0) holds the line.
 */
#include "ExperimentErrorText.h"

#include <QJsonParseError>

#include "EngineText.h"
#include "FloatError.h"
#include "ShownText.h"

namespace talvira {

QString ExperimentErrorText::Describe(const ExperimentError& error) {
  using Code = ExperimentError::Code;
  switch (error.code()) {
    case Code::NotJson:
      return tr("файл не в формате JSON: %1")
          .arg(tr("строка %1: %2").arg(QString::number(error.Number(0)), JsonProblem(error)));
    case Code::NotOneObject:
      return tr("файл не в формате JSON: %1").arg(tr("файл должен содержать один объект {…}"));
    case Code::NotDiscretisable:
      // An invalid operation has always been shown as the engine's message alone.
      if (error.Number(0) != static_cast<int>(FloatError::Kind::InvalidOperation)) {
        return tr("поле «plant»: объект не дискретизуется (%1)")
            .arg(EngineText::Translate(error.Text()));
      }
      // An invalid operation leaves the switch, and Problem gives only the translated engine text
      // after the field prefix.
      break;
    default:
      break;
  }
  // Every code the switch above does not return for ends here as "поле «FIELD»: PROBLEM".
  return Field(error.Field(), Problem(error));
}

QString ExperimentErrorText::Field(const QString& field, const QString& problem) {
  return tr("поле «%1»: %2").arg(ShownText(field), problem);
}

QString ExperimentErrorText::JsonProblem(const ExperimentError& error) {
  // Number(1) holds the parser's error code and is cast back to the parser's enum.
  switch (static_cast<QJsonParseError::ParseError>(error.Number(1))) {
    case QJsonParseError::UnterminatedObject:
      return tr("объект {…} не закрыт");
    case QJsonParseError::MissingNameSeparator:
      return tr("после имени поля нет двоеточия");
    case QJsonParseError::UnterminatedArray:
      return tr("список […] не закрыт");
    case QJsonParseError::MissingValueSeparator:
      return tr("между значениями нет запятой");
    case QJsonParseError::IllegalValue:
      return tr("недопустимое значение");
    case QJsonParseError::TerminationByNumber:
      return tr("текст обрывается на числе");
    case QJsonParseError::IllegalNumber:
      return tr("недопустимое число");
    case QJsonParseError::IllegalEscapeSequence:
      return tr("недопустимая последовательность с \\ в строке");
    case QJsonParseError::IllegalUTF8String:
      return tr("строка не в кодировке UTF-8");
    case QJsonParseError::UnterminatedString:
      return tr("строка не закрыта кавычкой");
    case QJsonParseError::MissingObject:
      return tr("ожидался объект {…}");
    case QJsonParseError::DeepNesting:
      return tr("слишком глубокая вложенность");
    case QJsonParseError::DocumentTooLarge:
      return tr("файл слишком велик");
    case QJsonParseError::GarbageAtEnd:
      return tr("лишний текст после конца данных");
    case QJsonParseError::NoError:
      break;
  }
  // NoError, or any code not listed above, falls back to the error's own text.
  return ShownText(error.Text());
}

QString ExperimentErrorText::Problem(const ExperimentError& error) {
  using Code = ExperimentError::Code;
  // Turns error.Number(i) into text for the messages below.
  const auto number = [&error](int i) { return QString::number(error.Number(i)); };
  switch (error.code()) {
    case Code::Missing:
      return tr("не задано");
    case Code::NotANumber:
      return tr("должно быть числом");
    case Code::NotAWholeNumber:
      return tr("должно быть целым числом");
    case Code::OutOfRange:
      // For example, the numbers 1, 3 and 5 give "должно быть от 1 до 3, а не 5".
      return tr("должно быть от %1 до %2, а не %3").arg(number(0), number(1), number(2));
    case Code::NotAnObject:
      return tr("должно быть объектом {…}");
    case Code::NotAnArray:
      return tr("должно быть списком […]");
    case Code::TimeConstantCount:
    case Code::InitialValueCount:
      // Number(0) is the expected count and Number(1) the count found. Both codes share this
      // message.
      return tr("должно содержать значений: %1, а не %2").arg(number(0), number(1));
    case Code::UnknownField:
      return tr("неизвестное поле");
    case Code::UnknownInput:
      return tr("должно быть \"white-noise\" или \"step\"");
    case Code::ModelFormsMixed:
      return tr("задайте либо samples, либо left_order и right_order");
    case Code::ModelTooLarge:
      return tr("left_order + right_order должно быть не больше %1, а не %2")
          .arg(number(0), number(1));
    case Code::NotTrueOrFalse:
      return tr("должно быть true или false");
    case Code::UnknownMethod:
      return tr("неизвестный метод \"%1\"; допустимы: %2")
          .arg(ShownText(error.Text()), ExperimentError::KnownMethods());
    case Code::MethodNotAName: {
      using Kind = ExperimentError::JsonKind;
      QString found;
      // Number(0) says what kind of JSON value stood where the method's name should be.
      switch (static_cast<Kind>(error.Number(0))) {
        case Kind::Null:
          found = QStringLiteral("null");
          break;
        case Kind::TrueOrFalse:
          found = tr("true или false");
          break;
        case Kind::Number:
          found = tr("число");
          break;
        case Kind::Array:
          found = tr("список […]");
          break;
        case Kind::Object:
          found = tr("объект {…}");
          break;
      }
      return tr("неизвестный метод: %1; допустимы: %2").arg(found, ExperimentError::KnownMethods());
    }
    case Code::CoefficientMissing:
      return tr("не задано, а его требует метод %1").arg(ShownText(error.Text()));
    // For these codes the engine's own message, translated, is the whole problem.
    case Code::NumberRefused:
    case Code::NotDiscretisable:
      return EngineText::Translate(error.Text());
    case Code::LambdaOutOfRange:
      return tr("должно быть больше 0 и не больше 1");
    case Code::NotPositive:
      return tr("должно быть больше 0");
    case Code::NotNonNegative:
    // A negative value and a change set before the start share one message.
    case Code::ChangeBeforeStart:
      return tr("не должно быть меньше 0");
    case Code::ChangeIterationsMixed:
      return tr("задайте либо at (скачок), либо from и to (дрейф)");
    case Code::ChangeNotAfterPrevious:
      return tr("должно быть после итерации %1, которой кончается предыдущее изменение")
          .arg(number(0));
    case Code::DriftNotForward:
      return tr("должно быть больше from");
    case Code::ChangeBeyondRun:
      return tr("должно быть не больше %1, последней итерации опыта").arg(number(0));
    case Code::ChangeOfNothing:
      return tr("задайте gain, time_constants или оба");
    case Code::ChangeNotDiscretisable:
      return tr("объект с этими значениями не дискретизуется (%1)")
          .arg(EngineText::Translate(error.Text()));
    case Code::DriftThroughRefusedPlant:
      return tr("дрейф проходит через объект, который не дискретизуется (2·T + dT = 0)");
    // Shown as talvira-batch words them: the window has no words of its own
    // for what only a list of methods or a sweep over seeds can get wrong, nor
    // for the seed's own form.
    case Code::NotJson:
    case Code::NotOneObject:
    case Code::EmptyMethodList:
    case Code::MethodListedTwice:
    case Code::NotAGammaMethod:
    case Code::SeedAndSeeds:
    case Code::BadSeed:
    case Code::SeedCountOutOfRange:
      break;
  }
  // Used for the codes that break out of the switch above.
  return ShownText(error.EnglishProblem());
}

}  // namespace talvira
