// The experiment file's problems as the window program words them: one error
// value, shown in Russian and, with the English catalogues, in English; the
// texts are those the window showed when it still translated the batch tool's
// English sentences.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "ExperimentErrorText.h"
#include "ExperimentFile.h"
#include "ExperimentJson.h"
#include "Language.h"

namespace talvira {
namespace {

// One row of the table: a label for traces, the file text, and the expected message in each
// language. Rows are loaded and later described by the same index.
struct Case {
  // Shown by SCOPED_TRACE, and in the failure for a file that loads without an error.
  const char* name;
  // The placeholders are bare words, so such a text is JSON only after ExpandExperiment has
  // handled it at load.
  const char* json;  // PLANT, MODEL and METHOD stand for valid fields
  // Expected from Describe before English is installed. Some messages stay English in both
  // columns, such as "the list is empty" and the number entry's refusals.
  const char* russian;
  // Expected after English is installed. Field names keep their spelling from the file, and only
  // the quotes change from «» to “ ” along with the words around them.
  const char* english;
};

const Case kCases[] = {
    // The JSON parser's reasons in the program's words, one per kind of mistake.
    {"not JSON", R"({"plant": )", "файл не в формате JSON: строка 1: объект {…} не закрыт",
     "the text is not JSON: line 1: the object {…} is not closed"},
    {"no colon", "{\n\"plant\" 1}",
     "файл не в формате JSON: строка 2: после имени поля нет двоеточия",
     "the text is not JSON: line 2: no colon after a field name"},
    {"array not closed", R"({"plant": [1, 2,)",
     "файл не в формате JSON: строка 1: список […] не закрыт",
     "the text is not JSON: line 1: the array […] is not closed"},
    {"no comma", "{\"plant\": [1\n\n2]}",
     "файл не в формате JSON: строка 3: между значениями нет запятой",
     "the text is not JSON: line 3: no comma between values"},
    {"ends in a number", R"({"plant": [1, 2)",
     "файл не в формате JSON: строка 1: текст обрывается на числе",
     "the text is not JSON: line 1: the text ends in a number"},
    {"bad number", R"({"plant": -})", "файл не в формате JSON: строка 1: недопустимое число",
     "the text is not JSON: line 1: invalid number"},
    {"nothing", " ", "файл не в формате JSON: строка 1: недопустимое значение",
     "the text is not JSON: line 1: invalid value"},
    {"string not closed", R"({"plant": "abc)",
     "файл не в формате JSON: строка 1: строка не закрыта кавычкой",
     "the text is not JSON: line 1: a string is not closed with a quote"},
    {"not UTF-8", "{\"plant\": \"\xff\"}",
     "файл не в формате JSON: строка 1: строка не в кодировке UTF-8",
     "the text is not JSON: line 1: a string is not in UTF-8"},
    {"text after the end", R"({} x)",
     "файл не в формате JSON: строка 1: лишний текст после конца данных",
     "the text is not JSON: line 1: text after the end of the data"},
    {"not one object", R"([1, 2])", "файл не в формате JSON: файл должен содержать один объект {…}",
     "the text is not JSON: the file must hold one object {…}"},
    {"missing", R"({})", "поле «plant»: не задано", "field “plant”: missing"},
    {"not an object", R"({"plant": [1]})", "поле «plant»: должно быть объектом {…}",
     "field “plant”: must be an object {…}"},
    {"unknown field",
     R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1, "colour": 1}})",
     "поле «plant.colour»: неизвестное поле", "field “plant.colour”: unknown field"},
    // Direction characters of the file are shown as escapes, not obeyed.
    {"field name with a right-to-left override", R"({"col\u202Eour": 1})",
     "поле «col\\u202eour»: неизвестное поле", "field “col\\u202eour”: unknown field"},
    {"integer text refused by the number entry",
     R"({"plant": {"order": "x", "gain": 1, "time_constants": [1, 0], "step": 0.1}})",
     "поле «plant.order»: 'x' is not a valid integer value",
     "field “plant.order”: 'x' is not a valid integer value"},
    {"beyond the 6-byte real",
     R"({"plant": {"order": 1, "gain": 1e39, "time_constants": [1, 0], "step": 0.1}})",
     "поле «plant.gain»: Floating point overflow", "field “plant.gain”: Floating point overflow"},
    {"control characters echoed",
     R"({"plant": {"order": 1, "gain": "\u0000\n", "time_constants": [1, 0], "step": 0.1}})",
     "поле «plant.gain»: '\\u0000\\u000a' is not a valid floating point value",
     "field “plant.gain”: '\\u0000\\u000a' is not a valid floating point value"},
    {"not a whole number",
     R"({"plant": {"order": 1.5, "gain": 1, "time_constants": [1, 0], "step": 0.1}})",
     "поле «plant.order»: должно быть целым числом", "field “plant.order”: must be a whole number"},
    {"out of range", R"({"plant": {"order": 4, "gain": 1, "time_constants": [1, 0], "step": 0.1}})",
     "поле «plant.order»: должно быть от 1 до 3, а не 4",
     "field “plant.order”: must be from 1 to 3, not 4"},
    {"not an array", R"({"plant": {"order": 2, "gain": 1, "time_constants": 5, "step": 0.1}})",
     "поле «plant.time_constants»: должно быть списком […]",
     "field “plant.time_constants”: must be a list […]"},
    {"time constants counted",
     R"({"plant": {"order": 2, "gain": 1, "time_constants": [1, 2, 3], "step": 0.1}})",
     "поле «plant.time_constants»: должно содержать значений: 4, а не 3",
     "field “plant.time_constants”: must hold 4 values, not 3"},
    {"initial values counted", R"({PLANT, MODEL, "initial_values": {"values": [1]}})",
     "поле «initial_values.values»: должно содержать значений: 3, а не 1",
     "field “initial_values.values”: must hold 3 values, not 1"},
    {"not a number",
     R"({"plant": {"order": 1, "gain": true, "time_constants": [1, 0], "step": 0.1}})",
     "поле «plant.gain»: должно быть числом", "field “plant.gain”: must be a number"},
    {"plant not discretised",
     R"({"plant": {"order": 1, "gain": 1, "time_constants": [-0.25, 0], "step": 0.5}})",
     "поле «plant»: объект не дискретизуется (Floating point division by zero)",
     "field “plant”: the plant cannot be discretised (Floating point division by zero)"},
    {"plant of zeros: the engine's message alone",
     R"({"plant": {"order": 1, "gain": 1, "time_constants": [0, 0], "step": 0}})",
     "поле «plant»: Invalid floating point operation",
     "field “plant”: Invalid floating point operation"},
    {"unknown input", R"({PLANT, "input": "pink"})",
     "поле «input»: должно быть \"white-noise\" или \"step\"",
     "field “input”: must be \"white-noise\" or \"step\""},
    {"both model forms", R"({PLANT, "model": {"samples": 2, "left_order": 1}})",
     "поле «model»: задайте либо samples, либо left_order и right_order",
     "field “model”: give either samples or left_order and right_order"},
    {"too many parameters", R"({PLANT, "model": {"left_order": 15, "right_order": 6}})",
     "поле «model»: left_order + right_order должно быть не больше 20, а не 21",
     "field “model”: left_order + right_order must be at most 20, not 21"},
    {"not true or false",
     R"({PLANT, MODEL, "initial_values": {"values": [1, 2, 3], "fixed": [true, 1, false]}})",
     "поле «initial_values.fixed[1]»: должно быть true или false",
     "field “initial_values.fixed[1]”: must be true or false"},
    {"unknown method", R"({PLANT, MODEL, "method": "newton"})",
     "поле «method»: неизвестный метод \"newton\"; допустимы: rls, stochastic-approximation, "
     "kaczmarz, gradient-quadratic, gradient-modulus, simplified-quadratic, simplified-modulus, "
     "sign, rls-forgetting, kalman",
     "field “method”: unknown method \"newton\"; allowed: rls, stochastic-approximation, kaczmarz, "
     "gradient-quadratic, gradient-modulus, simplified-quadratic, simplified-modulus, sign, "
     "rls-forgetting, kalman"},
    {"unknown method with an isolate and a line break", R"({PLANT, MODEL, "method": "\u2067x\n"})",
     "поле «method»: неизвестный метод \"\\u2067x\\u000a\"; допустимы: rls, "
     "stochastic-approximation, kaczmarz, gradient-quadratic, gradient-modulus, "
     "simplified-quadratic, simplified-modulus, sign, rls-forgetting, kalman",
     "field “method”: unknown method \"\\u2067x\\u000a\"; allowed: rls, stochastic-approximation, "
     "kaczmarz, gradient-quadratic, gradient-modulus, simplified-quadratic, simplified-modulus, "
     "sign, rls-forgetting, kalman"},
    {"method not a name", R"({PLANT, MODEL, "method": ["sign", [1]], "gamma": 1})",
     "поле «method[1]»: неизвестный метод: список […]; допустимы: rls, stochastic-approximation, "
     "kaczmarz, gradient-quadratic, gradient-modulus, simplified-quadratic, simplified-modulus, "
     "sign, rls-forgetting, kalman",
     "field “method[1]”: unknown method: a list […]; allowed: rls, stochastic-approximation, "
     "kaczmarz, gradient-quadratic, gradient-modulus, simplified-quadratic, simplified-modulus, "
     "sign, rls-forgetting, kalman"},
    {"empty list", R"({PLANT, MODEL, "method": []})", "поле «method»: the list is empty",
     "field “method”: the list is empty"},
    {"listed twice", R"({PLANT, MODEL, "method": ["rls", "sign", "rls"]})",
     "поле «method[2]»: rls is listed twice", "field “method[2]”: rls is listed twice"},
    {"coefficient missing", R"({PLANT, MODEL, "method": "rls"})",
     "поле «alpha»: не задано, а его требует метод rls",
     "field “alpha”: missing, and method rls needs it"},
    {"no method that takes GAMMA", R"({PLANT, MODEL, "method": "sign", "gamma": {"rls": 1}})",
     "поле «gamma.rls»: not the name of a method that takes GAMMA",
     "field “gamma.rls”: not the name of a method that takes GAMMA"},
    {"lambda out of range", R"({PLANT, MODEL, METHOD, "observations": 10, "lambda": 2})",
     "поле «lambda»: должно быть больше 0 и не больше 1",
     "field “lambda”: must be above 0 and at most 1"},
    {"noise variance zero", R"({PLANT, MODEL, METHOD, "observations": 10, "noise_variance": 0})",
     "поле «noise_variance»: должно быть больше 0", "field “noise_variance”: must be above 0"},
    {"drift variance negative",
     R"({PLANT, MODEL, METHOD, "observations": 10, "drift_variance": -1})",
     "поле «drift_variance»: не должно быть меньше 0",
     "field “drift_variance”: must not be below 0"},
    {"change before the run",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"at": -1, "gain": 2}]})",
     "поле «plant_changes[0].at»: не должно быть меньше 0",
     "field “plant_changes[0].at”: must not be below 0"},
    {"jump and drift at once",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"at": 1, "from": 2}]})",
     "поле «plant_changes[0]»: задайте либо at (скачок), либо from и to (дрейф)",
     "field “plant_changes[0]”: give either at (a jump) or from and to (a drift)"},
    {"changes out of order",
     R"({PLANT, MODEL, METHOD, "observations": 10,
         "plant_changes": [{"from": 2, "to": 5, "gain": 2}, {"at": 4, "gain": 1}]})",
     "поле «plant_changes[1].at»: должно быть после итерации 5, которой кончается предыдущее "
     "изменение",
     "field “plant_changes[1].at”: must come after iteration 5, where the previous change ends"},
    {"drift not forward",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"from": 5, "to": 2, "gain": 2}]})",
     "поле «plant_changes[0].to»: должно быть больше from",
     "field “plant_changes[0].to”: must come after from"},
    {"change beyond the run",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"at": 11, "gain": 2}]})",
     "поле «plant_changes[0].at»: должно быть не больше 10, последней итерации опыта",
     "field “plant_changes[0].at”: must be at most 10, the last iteration of the run"},
    {"change of nothing",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"at": 3}]})",
     "поле «plant_changes[0]»: задайте gain, time_constants или оба",
     "field “plant_changes[0]”: give gain, time_constants or both"},
    {"change not discretisable",
     R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.5}, MODEL, METHOD,
         "observations": 10, "plant_changes": [{"at": 3, "time_constants": [-0.25, 0]}]})",
     "поле «plant_changes[0].time_constants»: объект с этими значениями не дискретизуется "
     "(Floating point division by zero)",
     "field “plant_changes[0].time_constants”: the plant cannot be discretised with these values "
     "(Floating point division by zero)"},
    {"drift through a refused plant",
     R"({PLANT, MODEL, METHOD, "observations": 10,
         "plant_changes": [{"from": 1, "to": 9, "time_constants": [-1, 0]}]})",
     "поле «plant_changes[0].time_constants[0]»: дрейф проходит через объект, который не "
     "дискретизуется (2·T + dT = 0)",
     "field “plant_changes[0].time_constants[0]”: the drift passes through a plant that cannot be "
     "discretised (2·T + dT = 0)"},
    {"seed and seeds",
     R"({PLANT, MODEL, METHOD, "observations": 10, "seed": 1, "seeds": {"first": 1, "count": 2}})",
     "поле «seeds»: give either seed or seeds", "field “seeds”: give either seed or seeds"},
    {"seed as a text", R"({PLANT, MODEL, METHOD, "observations": 10, "seed": "-1"})",
     "поле «seed»: must be a whole number 0..4294967295 or $0..$FFFFFFFF, not '-1'",
     "field “seed”: must be a whole number 0..4294967295 or $0..$FFFFFFFF, not '-1'"},
    {"seeds beyond the last",
     R"({PLANT, MODEL, METHOD, "observations": 10, "seeds": {"first": 4294967295, "count": 2}})",
     "поле «seeds.count»: must be between 1 and 1 (the seeds from 4294967295 up to 4294967295), "
     "not 2",
     "field “seeds.count”: must be between 1 and 1 (the seeds from 4294967295 up to 4294967295), "
     "not 2"},
};

// Loads every row first and keeps each thrown error, then describes the same stored values twice.
// The first pass runs under the language in effect at the start, which is expected to be Russian;
// the second runs after English is installed. Matching both columns shows that Describe picks its
// words when it is called, not when the error is thrown.
TEST(ExperimentErrorTextTest, EachProblemInBothLanguages) {
  // Index i holds the error of kCases[i]. A row that fails to throw ends the test at once, so the
  // two never drift apart.
  std::vector<ExperimentError> errors;
  for (const Case& c : kCases) {
    // Fresh for each row, so no half-loaded state from an earlier row reaches the next.
    ExperimentState state;
    // Only ExperimentError is caught here. Any other exception leaves the test, and gtest reports
    // it as a failure.
    try {
      ExperimentFile::Load(ExpandExperiment(c.json), state);
      // A row that loads has a text that is not wrong in the way its name says.
      ADD_FAILURE() << c.name << ": read without an error";
      return;
    } catch (const ExperimentError& error) {
      // Copied into the vector so that the error outlives the catch block.
      errors.push_back(error);
    }
  }
  // Runs over errors, which matches kCases in length only because every row threw.
  for (size_t i = 0; i < errors.size(); ++i) {
    // Each trace names the row, since the message alone would not tell which text produced it.
    SCOPED_TRACE(kCases[i].name);
    // Compared as std::string so that a mismatch prints as readable text.
    EXPECT_EQ(ExperimentErrorText::Describe(errors[i]).toStdString(), kCases[i].russian);
  }
  // Asserted, so the English expectations are never checked against Russian texts when the
  // catalogues fail to install.
  ASSERT_TRUE(Language::Install(Language::kEnglish));
  // No reload happens here: only the installed language has changed since the first loop.
  for (size_t i = 0; i < errors.size(); ++i) {
    SCOPED_TRACE(kCases[i].name);
    EXPECT_EQ(ExperimentErrorText::Describe(errors[i]).toStdString(), kCases[i].english);
  }
  // Russian again, so later tests in this process start from the default. A failed expectation
  // above does not skip this line, but a failed English install returns before it.
  Language::Install(Language::kRussian);
}

}  // namespace
}  // namespace talvira
