// The experiment file read in-process: what a bad file is refused for (its
// code, field, offending text and talvira-batch's English message), and what a
// good file fills.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonParseError>
#include <QString>
#include <limits>
#include <string_view>

#include "ExperimentFile.h"
#include "ExperimentJson.h"
#include "NumberFormat.h"

namespace talvira {
namespace {

using Code = ExperimentError::Code;

// One refused file: its text, the error's code, the field path, with dots for nesting and [i] for
// list positions, the quoted offending text (empty when nothing is quoted), and the full English
// message.
struct BadFile {
  const char* name;
  const char* json;  // PLANT, MODEL and METHOD stand for valid fields
  Code code;
  const char* field;
  const char* text;
  // As talvira-batch printed it before the reader gave its errors as values.
  const char* message;
};

// The ten method names in the order of the Method values, as 827 and 856 confirm (rls is 0,
// simplified-modulus is 6); it is appended to the expected messages of both unknown-method codes.
const char* const kMethods =
    "rls, stochastic-approximation, kaczmarz, gradient-quadratic, gradient-modulus, "
    "simplified-quadratic, simplified-modulus, sign, rls-forgetting, kalman";

const BadFile kBadFiles[] = {
    {"not JSON", R"({"plant": )", Code::NotJson, "JSON syntax", "unterminated object",
     "JSON syntax: line 1: unterminated object"},
    {"not JSON on line 3", "{PLANT,\nMODEL,\n\"method\": \"sign\" \"gamma\": 1}", Code::NotJson,
     "JSON syntax", "unterminated object", "JSON syntax: line 3: unterminated object"},
    {"an array", "[1, 2]", Code::NotOneObject, "JSON syntax", "",
     "JSON syntax: the file must hold one JSON object"},
    {"empty object", "{}", Code::Missing, "plant", "", "plant: missing"},
    {"plant not an object", R"({"plant": [1]})", Code::NotAnObject, "plant", "",
     "plant: must be an object"},
    {"unknown plant field",
     R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1, "colour": 1}})",
     Code::UnknownField, "plant.colour", "", "plant.colour: unknown field"},
    {"order as a bad text",
     R"({"plant": {"order": "x", "gain": 1, "time_constants": [1, 0], "step": 0.1}})",
     Code::NumberRefused, "plant.order", "'x' is not a valid integer value",
     "plant.order: 'x' is not a valid integer value"},
    {"order a fraction",
     R"({"plant": {"order": 1.5, "gain": 1, "time_constants": [1, 0], "step": 0.1}})",
     Code::NotAWholeNumber, "plant.order", "", "plant.order: must be a whole number"},
    {"order out of range",
     R"({"plant": {"order": 4, "gain": 1, "time_constants": [1, 0], "step": 0.1}})",
     Code::OutOfRange, "plant.order", "", "plant.order: must be between 1 and 3, not 4"},
    {"time constants not a list",
     R"({"plant": {"order": 2, "gain": 1, "time_constants": 5, "step": 0.1}})", Code::NotAnArray,
     "plant.time_constants", "", "plant.time_constants: must be an array"},
    {"too few time constants",
     R"({"plant": {"order": 2, "gain": 1, "time_constants": [1, 2, 3], "step": 0.1}})",
     Code::TimeConstantCount, "plant.time_constants", "",
     "plant.time_constants: must hold 4 values (2 lags, then 2 leads), not 3"},
    {"gain not a number",
     R"({"plant": {"order": 1, "gain": true, "time_constants": [1, 0], "step": 0.1}})",
     Code::NotANumber, "plant.gain", "", "plant.gain: must be a number"},
    {"gain beyond the 6-byte real",
     R"({"plant": {"order": 1, "gain": 1e39, "time_constants": [1, 0], "step": 0.1}})",
     Code::NumberRefused, "plant.gain", "Floating point overflow",
     "plant.gain: Floating point overflow"},
    {"control characters echoed",
     R"({"plant": {"order": 1, "gain": "\u0000\n", "time_constants": [1, 0], "step": 0.1}})",
     Code::NumberRefused, "plant.gain", "'\\u0000\\u000a' is not a valid floating point value",
     "plant.gain: '\\u0000\\u000a' is not a valid floating point value"},
    {"bad time constant",
     R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, "x"], "step": 0.1}})",
     Code::NumberRefused, "plant.time_constants[1]", "'x' is not a valid floating point value",
     "plant.time_constants[1]: 'x' is not a valid floating point value"},
    {"step missing", R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0]}})",
     Code::Missing, "plant.step", "", "plant.step: missing"},
    // 2 T1 + dT = 0: the bilinear substitution divides by zero; 0/0 is invalid.
    {"plant divides by zero",
     R"({"plant": {"order": 1, "gain": 1, "time_constants": [-0.25, 0], "step": 0.5}})",
     Code::NotDiscretisable, "plant", "Floating point division by zero",
     "plant: Floating point division by zero"},
    {"plant of zeros", R"({"plant": {"order": 1, "gain": 1, "time_constants": [0, 0], "step": 0}})",
     Code::NotDiscretisable, "plant", "Invalid floating point operation",
     "plant: Invalid floating point operation"},
    {"unknown input", R"({PLANT, "input": "pink"})", Code::UnknownInput, "input", "",
     "input: must be \"white-noise\" or \"step\""},
    {"noise level with a comma", R"({PLANT, "noise_level": "1,5"})", Code::NumberRefused,
     "noise_level", "'1,5' is not a valid floating point value",
     "noise_level: '1,5' is not a valid floating point value"},
    {"model missing", R"({PLANT})", Code::Missing, "model", "", "model: missing"},
    {"both model forms", R"({PLANT, "model": {"samples": 2, "left_order": 1}})",
     Code::ModelFormsMixed, "model", "",
     "model: give either samples or left_order and right_order"},
    {"too many samples, in hexadecimal", R"({PLANT, "model": {"samples": "$15"}})",
     Code::OutOfRange, "model.samples", "", "model.samples: must be between 0 and 20, not 21"},
    {"too many parameters", R"({PLANT, "model": {"left_order": 15, "right_order": 6}})",
     Code::ModelTooLarge, "model", "",
     "model: left_order + right_order must be at most 20, not 21"},
    {"initial values not an object", R"({PLANT, MODEL, "initial_values": []})", Code::NotAnObject,
     "initial_values", "", "initial_values: must be an object"},
    {"too few initial values", R"({PLANT, MODEL, "initial_values": {"values": [1]}})",
     Code::InitialValueCount, "initial_values.values", "",
     "initial_values.values: must hold 3 values (one per parameter), not 1"},
    {"initial value beyond a double",
     R"({PLANT, MODEL, "initial_values": {"values": [0, 1E+99999, 0]}})", Code::NumberRefused,
     "initial_values.values[1]", "Floating point overflow",
     "initial_values.values[1]: Floating point overflow"},
    {"a tick not true or false",
     R"({PLANT, MODEL, "initial_values": {"values": [1, 2, 3], "fixed": [true, 1, false]}})",
     Code::NotTrueOrFalse, "initial_values.fixed[1]", "",
     "initial_values.fixed[1]: must be true or false"},
    {"method missing", R"({PLANT, MODEL})", Code::Missing, "method", "", "method: missing"},
    {"method a number", R"({PLANT, MODEL, "method": 3})", Code::MethodNotAName, "method", "",
     "method: unknown method: a number, expected one of "},
    {"method null in a list", R"({PLANT, MODEL, "method": ["sign", null], "gamma": 1})",
     Code::MethodNotAName, "method[1]", "", "method[1]: unknown method: null, expected one of "},
    {"method true", R"({PLANT, MODEL, "method": true})", Code::MethodNotAName, "method", "",
     "method: unknown method: true or false, expected one of "},
    {"method an object", R"({PLANT, MODEL, "method": {"rls": 1}})", Code::MethodNotAName, "method",
     "", "method: unknown method: an object, expected one of "},
    {"method a list in a list", R"({PLANT, MODEL, "method": [["rls"]]})", Code::MethodNotAName,
     "method[0]", "", "method[0]: unknown method: an array, expected one of "},
    {"long unknown method",
     R"({PLANT, MODEL, "method": "a-very-long-method-name-that-goes-on-and-on-and-on"})",
     Code::UnknownMethod, "method", "a-very-long-method-name-that-goes-on-and\u2026",
     "method: unknown method \"a-very-long-method-name-that-goes-on-and\u2026\"; expected one of "},
    {"empty list", R"({PLANT, MODEL, "method": []})", Code::EmptyMethodList, "method", "",
     "method: the list is empty"},
    {"method listed twice", R"({PLANT, MODEL, "method": ["rls", "sign", "rls"]})",
     Code::MethodListedTwice, "method[2]", "rls", "method[2]: rls is listed twice"},
    {"alpha missing", R"({PLANT, MODEL, "method": "rls"})", Code::CoefficientMissing, "alpha",
     "rls", "alpha: missing; method rls needs it"},
    {"gamma for a method that takes none",
     R"({PLANT, MODEL, "method": "sign", "gamma": {"rls": 1}})", Code::NotAGammaMethod, "gamma.rls",
     "", "gamma.rls: not the name of a method that takes GAMMA"},
    {"unused gamma not a number", R"({PLANT, MODEL, "method": "rls", "alpha": 1, "gamma": "x"})",
     Code::NumberRefused, "gamma", "'x' is not a valid floating point value",
     "gamma: 'x' is not a valid floating point value"},
    {"unused gamma of a method that takes none",
     R"({PLANT, MODEL, "method": "rls", "alpha": 1, "gamma": {"rls": 1}})", Code::NotAGammaMethod,
     "gamma.rls", "", "gamma.rls: not the name of a method that takes GAMMA"},
    {"unused gamma of another method not a number",
     R"({PLANT, MODEL, "method": "sign", "gamma": {"sign": 1, "kaczmarz": []}})", Code::NotANumber,
     "gamma.kaczmarz", "", "gamma.kaczmarz: must be a number"},
    {"unused alpha not a number", R"({PLANT, MODEL, "method": "sign", "gamma": 1, "alpha": "1,5"})",
     Code::NumberRefused, "alpha", "'1,5' is not a valid floating point value",
     "alpha: '1,5' is not a valid floating point value"},
    {"gamma of another method", R"({PLANT, MODEL, "method": "sign", "gamma": {"kaczmarz": 1}})",
     Code::CoefficientMissing, "gamma.sign", "sign", "gamma.sign: missing; method sign needs it"},
    {"10 MB... of a number text, shortened",
     R"({PLANT, MODEL, "method": "sign", "gamma": "77777777777777777777777777777777777777777x"})",
     Code::NumberRefused, "gamma",
     "'7777777777777777777777777777777777777777\u2026' is not a valid floating point value",
     "gamma: '7777777777777777777777777777777777777777\u2026' is not a valid floating point "
     "value"},
    {"observations beyond the loop", R"({PLANT, MODEL, METHOD, "observations": 2147483647})",
     Code::OutOfRange, "observations", "",
     "observations: must be between -2147483648 and 2147483646, not 2147483647"},
    {"observations beyond a double", R"({PLANT, MODEL, METHOD, "observations": -1e400})",
     Code::NumberRefused, "observations", "'-1e400' is not a valid integer value",
     "observations: '-1e400' is not a valid integer value"},
    {"seed and seeds",
     R"({PLANT, MODEL, METHOD, "observations": 10, "seed": 1, "seeds": {"first": 1, "count": 2}})",
     Code::SeedAndSeeds, "seeds", "", "seeds: give either seed or seeds"},
    {"seed a fraction", R"({PLANT, MODEL, METHOD, "observations": 10, "seed": 1.5})", Code::BadSeed,
     "seed", "1.5", "seed: must be a whole number 0..4294967295 or $0..$FFFFFFFF, not 1.5"},
    {"seed a text beyond", R"({PLANT, MODEL, METHOD, "observations": 10, "seed": "$100000000"})",
     Code::BadSeed, "seed", "'$100000000'",
     "seed: must be a whole number 0..4294967295 or $0..$FFFFFFFF, not '$100000000'"},
    {"seed neither number nor text", R"({PLANT, MODEL, METHOD, "observations": 10, "seed": true})",
     Code::NotAWholeNumber, "seed", "", "seed: must be a whole number"},
    {"first seed missing", R"({PLANT, MODEL, METHOD, "observations": 10, "seeds": {"count": 2}})",
     Code::Missing, "seeds.first", "", "seeds.first: missing"},
    {"seeds beyond the last",
     R"({PLANT, MODEL, METHOD, "observations": 10, "seeds": {"first": 4294967295, "count": 2}})",
     Code::SeedCountOutOfRange, "seeds.count", "",
     "seeds.count: must be between 1 and 1 (the seeds from 4294967295 up to 4294967295), not 2"},
    // The coefficients of the forgetting estimators: each in its range, and
    // required by the method that takes it.
    {"lambda zero", R"({PLANT, MODEL, METHOD, "observations": 10, "lambda": 0})",
     Code::LambdaOutOfRange, "lambda", "", "lambda: must be above 0 and at most 1"},
    {"lambda above one", R"({PLANT, MODEL, METHOD, "observations": 10, "lambda": 1.01})",
     Code::LambdaOutOfRange, "lambda", "", "lambda: must be above 0 and at most 1"},
    {"trace limit zero", R"({PLANT, MODEL, METHOD, "observations": 10, "trace_limit": 0})",
     Code::NotPositive, "trace_limit", "", "trace_limit: must be above 0"},
    {"noise variance zero", R"({PLANT, MODEL, METHOD, "observations": 10, "noise_variance": 0})",
     Code::NotPositive, "noise_variance", "", "noise_variance: must be above 0"},
    {"drift variance negative",
     R"({PLANT, MODEL, METHOD, "observations": 10, "drift_variance": -1e-9})", Code::NotNonNegative,
     "drift_variance", "", "drift_variance: must not be below 0"},
    {"lambda not a number", R"({PLANT, MODEL, METHOD, "observations": 10, "lambda": "0,9"})",
     Code::NumberRefused, "lambda", "'0,9' is not a valid floating point value",
     "lambda: '0,9' is not a valid floating point value"},
    {"forgetting without lambda",
     R"({PLANT, MODEL, "method": "rls-forgetting", "alpha": 1, "observations": 10})",
     Code::CoefficientMissing, "lambda", "rls-forgetting",
     "lambda: missing; method rls-forgetting needs it"},
    {"kalman without noise variance",
     R"({PLANT, MODEL, "method": "kalman", "alpha": 1, "drift_variance": 0, "observations": 10})",
     Code::CoefficientMissing, "noise_variance", "kalman",
     "noise_variance: missing; method kalman needs it"},
    // Plant changes: PLANT is of order 1 with dT = 0.1, the run's last iteration is 10.
    {"changes not a list", R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": {}})",
     Code::NotAnArray, "plant_changes", "", "plant_changes: must be an array"},
    {"change not an object", R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [1]})",
     Code::NotAnObject, "plant_changes[0]", "", "plant_changes[0]: must be an object"},
    {"change with an unknown key",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"at": 1, "k": 2}]})",
     Code::UnknownField, "plant_changes[0].k", "", "plant_changes[0].k: unknown field"},
    {"jump and drift at once",
     R"({PLANT, MODEL, METHOD, "observations": 10,
         "plant_changes": [{"at": 1, "to": 2, "gain": 2}]})",
     Code::ChangeIterationsMixed, "plant_changes[0]", "",
     "plant_changes[0]: give either at (a jump) or from and to (a drift)"},
    {"no iteration",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"gain": 2}]})", Code::Missing,
     "plant_changes[0].at", "", "plant_changes[0].at: missing"},
    {"drift without its end",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"from": 2, "gain": 2}]})",
     Code::Missing, "plant_changes[0].to", "", "plant_changes[0].to: missing"},
    {"before the run",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"at": -1, "gain": 2}]})",
     Code::ChangeBeforeStart, "plant_changes[0].at", "",
     "plant_changes[0].at: must not be below 0"},
    {"out of order",
     R"({PLANT, MODEL, METHOD, "observations": 10,
         "plant_changes": [{"at": 5, "gain": 2}, {"at": 3, "gain": 1}]})",
     Code::ChangeNotAfterPrevious, "plant_changes[1].at", "",
     "plant_changes[1].at: must come after iteration 5, where the previous change ends"},
    {"overlapping drifts",
     R"({PLANT, MODEL, METHOD, "observations": 10,
         "plant_changes": [{"from": 1, "to": 6, "gain": 2}, {"from": 6, "to": 9, "gain": 1}]})",
     Code::ChangeNotAfterPrevious, "plant_changes[1].from", "",
     "plant_changes[1].from: must come after iteration 6, where the previous change ends"},
    {"drift backwards",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"from": 6, "to": 6, "gain": 2}]})",
     Code::DriftNotForward, "plant_changes[0].to", "", "plant_changes[0].to: must come after from"},
    {"beyond the run",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"from": 6, "to": 11, "gain": 2}]})",
     Code::ChangeBeyondRun, "plant_changes[0].to", "",
     "plant_changes[0].to: must be at most 10, the run's last iteration"},
    {"nothing changes",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"at": 3}]})",
     Code::ChangeOfNothing, "plant_changes[0]", "",
     "plant_changes[0]: give gain, time_constants or both"},
    {"another order",
     R"({PLANT, MODEL, METHOD, "observations": 10,
         "plant_changes": [{"at": 3, "time_constants": [1, 0.5, 0, 0]}]})",
     Code::TimeConstantCount, "plant_changes[0].time_constants", "",
     "plant_changes[0].time_constants: must hold 2 values (1 lags, then 1 leads), not 4"},
    {"gain beyond the 6-byte real",
     R"({PLANT, MODEL, METHOD, "observations": 10, "plant_changes": [{"at": 3, "gain": 1e39}]})",
     Code::NumberRefused, "plant_changes[0].gain", "Floating point overflow",
     "plant_changes[0].gain: Floating point overflow"},
    // dT = 0.5 and T1 = -0.25: 2 T1 + dT = 0, exactly.
    {"not discretisable",
     R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.5}, MODEL, METHOD,
         "observations": 10, "plant_changes": [{"at": 3, "time_constants": [-0.25, 0]}]})",
     Code::ChangeNotDiscretisable, "plant_changes[0].time_constants",
     "Floating point division by zero",
     "plant_changes[0].time_constants: the plant cannot be discretised with these values "
     "(Floating point division by zero)"},
    {"drift through a refused plant",
     R"({PLANT, MODEL, METHOD, "observations": 10,
         "plant_changes": [{"from": 1, "to": 9, "time_constants": [-1, 0]}]})",
     Code::DriftThroughRefusedPlant, "plant_changes[0].time_constants[0]", "",
     "plant_changes[0].time_constants[0]: the drift passes through a plant that cannot be "
     "discretised (2 T + step = 0)"},
    {"unknown field with a NUL", R"({PLANT, MODEL, METHOD, "observations": 10, "g\u0000": 1})",
     Code::UnknownField, "g\\u0000", "", "g\\u0000: unknown field"},
    {"long unknown field",
     R"({PLANT, MODEL, METHOD, "observations": 10,
         "an-unknown-field-whose-name-is-longer-than-forty": 1})",
     Code::UnknownField, "an-unknown-field-whose-name-is-longer-th\u2026", "",
     "an-unknown-field-whose-name-is-longer-th\u2026: unknown field"},
};

// Each case must throw an ExperimentError; ExpandExperiment fills in the PLANT, MODEL and METHOD
// placeholders before loading.
TEST(ExperimentFileLoadTest, BadFileIsRefusedWithCodeFieldAndText) {
  for (const BadFile& c : kBadFiles) {
    SCOPED_TRACE(c.name);
    ExperimentState state;
    try {
      ExperimentFile::Load(ExpandExperiment(c.json), state);
      // Reached only when Load returned normally.
      ADD_FAILURE() << "read without an error";
    } catch (const ExperimentError& error) {
      EXPECT_EQ(static_cast<int>(error.code()), static_cast<int>(c.code));
      EXPECT_EQ(error.Field().toStdString(), c.field);
      EXPECT_EQ(error.Text().toStdString(), c.text);
      // An unknown method's message goes on with the list of the methods.
      QString message = QString::fromUtf8(c.message);
      // The expected messages end at "expected one of "; the list follows from kMethods, so it is
      // written down once.
      if (c.code == Code::UnknownMethod || c.code == Code::MethodNotAName) {
        message += QString::fromLatin1(kMethods);
      }
      EXPECT_EQ(error.English().toStdString(), message.toStdString());
    }
  }
}

// The numbers that a message quotes come with the error, not only in its words.
TEST(ExperimentFileLoadTest, ErrorsCarryTheNumbersTheirMessagesNeed) {
  // The three numbers an error carries, in order; trailing ones that the message does not need are
  // 0.
  struct Case {
    const char* json;
    qint64 numbers[3];
  };
  const Case cases[] = {
      {R"({"plant": {"order": 2, "gain": 1, "time_constants": [1, 2, 3], "step": 0.1}})",
       {4, 3, 0}},
      {R"({PLANT, "model": {"left_order": 15, "right_order": 6}})", {20, 21, 0}},
      {R"({PLANT, MODEL, METHOD, "observations": -2147483649})",
       {std::numeric_limits<std::int32_t>::min(), 2147483646, -2147483649}},
      {R"({PLANT, MODEL, METHOD, "observations": 1, "seeds": {"first": 10, "count": 0}})",
       {4294967286, 10, 0}},
      // The line, and the parser's reason as its code for the window to word.
      {"{\n\n\n\n\"plant\": x}", {5, QJsonParseError::IllegalNumber, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ExperimentState state;
    try {
      ExperimentFile::Load(ExpandExperiment(c.json), state);
      ADD_FAILURE() << "read without an error";
    } catch (const ExperimentError& error) {
      // Number is checked for all three positions, zeros included.
      for (int i = 0; i < 3; ++i) EXPECT_EQ(error.Number(i), c.numbers[i]) << i;
    }
  }
}

TEST(ExperimentFileLoadTest, GoodFileFillsTheStateAndGivesItsModelForm) {
  ExperimentState state;
  // Written out in full, so no placeholder needs expanding.
  const ExperimentFile example = ExperimentFile::Load(
      R"({"plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
          "input": "white-noise", "noise_level": 0.01,
          "model": {"left_order": 2, "right_order": 3},
          "method": "rls", "alpha": 1000, "observations": 5000, "seed": 12345})",
      state);
  const ExperimentSetup& s = state.setup;
  // Giving left_order and right_order selects the difference-equation form.
  EXPECT_EQ(example.Form(), ExperimentFile::ModelForm::DifferenceEquation);
  EXPECT_EQ(s.PlantOrder, 2);
  EXPECT_EQ(s.PlantFieldCount, 6);
  EXPECT_EQ(s.PlantGain.ToDouble(), 2.0);
  EXPECT_EQ(s.PlantTimeConstants[2].ToDouble(), 0.5);
  EXPECT_EQ(s.SamplingStep, 0.1);
  // Tustin with KO=2, T1=1, T2=0.5, dT=0.1, computed by hand: b0 = 0.02 / 2.31.
  EXPECT_NEAR(s.ObjectTheta[1], 0.02 / 2.31, 1e-15);
  EXPECT_FALSE(s.InputIsStep);
  EXPECT_EQ(s.NoiseLevel, 0.01);
  EXPECT_EQ(s.ModelLeftOrder, 2);
  EXPECT_EQ(s.ModelRightOrder, 3);
  EXPECT_EQ(s.ModelParamCount, 5);
  // No initial_values in the file, so none are marked as given.
  EXPECT_FALSE(s.InitialValuesGiven);
  EXPECT_EQ(static_cast<int>(s.EstimationMethod), 0);  // the menu's first, RLS
  EXPECT_EQ(s.Alpha, 1000);
  EXPECT_EQ(s.ObservationCount, 5000);
  // A single seed fills Seed and leaves Seeds empty; a single method name is not a method list.
  EXPECT_EQ(example.Seed(), std::optional<std::uint32_t>(12345));
  EXPECT_FALSE(example.Seeds());
  EXPECT_FALSE(example.MethodList());

  // The impulse-response form, numbers as texts read as the dialogs read them.
  ExperimentState impulse;
  // Numbers given as texts, including "$10", which is hex for 16, and "2.5E-2".
  const ExperimentFile samples = ExperimentFile::Load(
      R"({"plant": {"order": 1, "gain": "0.1", "time_constants": ["2", "-0.5"], "step": "0.25"},
          "input": "step", "model": {"samples": 3},
          "initial_values": {"values": ["0.5", -1, 1e-3], "fixed": [true, false, true]},
          "method": "simplified-modulus", "gamma": "2.5E-2", "observations": "$10"})",
      impulse);
  const ExperimentSetup& i = impulse.setup;
  EXPECT_EQ(samples.Form(), ExperimentFile::ModelForm::ImpulseResponse);
  // 0.1 rounded to the 6-byte real's 40 significant bits: round(0.1 * 2^43) / 2^43.
  EXPECT_EQ(i.PlantGain.ToDouble(), 879609302221.0 / 8796093022208.0);
  EXPECT_TRUE(i.InputIsStep);
  // The samples form has no output terms: left order 0, right order equal to samples.
  EXPECT_EQ(i.ModelLeftOrder, 0);
  EXPECT_EQ(i.ModelRightOrder, 3);
  EXPECT_TRUE(i.InitialValuesGiven);
  // Initial values go both into InitialTheta and into ModelTheta.
  EXPECT_EQ(i.InitialTheta[1], 0.5);
  EXPECT_EQ(i.ModelTheta[2], -1);
  EXPECT_EQ(i.InitialTheta[3], 0.001);
  // fixed true sets the check and clears the adjust flag, while fixed false sets the adjust flag.
  EXPECT_EQ(i.FixedChecks[1], 1);
  EXPECT_EQ(i.AdjustFlags[1], 0);
  EXPECT_EQ(i.AdjustFlags[2], 1);
  EXPECT_EQ(static_cast<int>(i.EstimationMethod), 6);  // simplified, modulus loss
  EXPECT_EQ(i.Gamma, 0.025);
  EXPECT_EQ(i.ObservationCount, 16);
  EXPECT_FALSE(samples.Seed());

  // A difference equation without output terms keeps the form the file gives.
  ExperimentState noOutput;
  // "all" expands to every one of the ten methods; left_order 0 still reads as a difference
  // equation, not as samples.
  const ExperimentFile list = ExperimentFile::Load(
      ExpandExperiment(R"({PLANT, "model": {"left_order": 0, "right_order": 3}, "method": "all",
                 "gamma": 1, "alpha": 2, "lambda": 0.98, "drift_variance": 0.001,
                 "noise_variance": 0.01, "observations": 10, "seeds": {"first": 5, "count": 3}})"),
      noOutput);
  EXPECT_EQ(list.Form(), ExperimentFile::ModelForm::DifferenceEquation);
  EXPECT_TRUE(list.MethodList());
  EXPECT_EQ(list.Methods().size(), 10u);
  ASSERT_TRUE(list.Seeds());
  EXPECT_EQ(list.Seeds()->first, 5u);
  EXPECT_EQ(list.Seeds()->count, 3);
  // The seeds range is held by the file object, and the experiment object that Experiment returns
  // has no seeds key.
  EXPECT_FALSE(list.Experiment().contains(QStringLiteral("seeds")));
}

TEST(ExperimentFileLoadTest, ChangesAndForgettingCoefficientsAreStored) {
  ExperimentState state;
  const ExperimentFile file = ExperimentFile::Load(
      ExpandExperiment(R"({PLANT, MODEL, "method": ["rls-forgetting", "kalman"], "alpha": 100,
          "lambda": 0.95, "trace_limit": 1e4, "drift_variance": 1e-6, "noise_variance": 0.25,
          "observations": 100, "plant_changes": [{"at": 10, "gain": "0.1"},
          {"from": 20, "to": 80, "gain": 3, "time_constants": [2, 0.5]}]})"),
      state);
  const ExperimentSetup& setup = state.setup;
  ASSERT_EQ(setup.PlantChanges.size(), 2u);
  const PlantChange& jump = setup.PlantChanges[0];
  // A jump has from and to both equal to its at.
  EXPECT_FALSE(jump.drift);
  EXPECT_EQ(jump.from, 10);
  EXPECT_EQ(jump.to, 10);
  EXPECT_TRUE(jump.hasGain);
  EXPECT_FALSE(jump.hasTimeConstants);
  // Stored as the plant dialog stores a typed 0.1, which it shows again so.
  EXPECT_EQ(NumberFormat::General(jump.gain.ToLongDouble(), '.'), "0.100000000000023");
  const PlantChange& drift = setup.PlantChanges[1];
  EXPECT_TRUE(drift.drift);
  EXPECT_EQ(drift.from, 20);
  EXPECT_EQ(drift.to, 80);
  // The drift's target values; its time constants are indexed from 1, like the plant's.
  EXPECT_EQ(drift.gain.ToDouble(), 3.0);
  EXPECT_EQ(drift.timeConstants[1].ToDouble(), 2.0);
  EXPECT_EQ(drift.timeConstants[2].ToDouble(), 0.5);
  ASSERT_EQ(file.Methods().size(), 2u);
  // Each listed method keeps its own coefficients.
  EXPECT_EQ(file.Methods()[0].method, Method::kRlsForgetting);
  EXPECT_EQ(file.Methods()[0].lambda, 0.95);
  EXPECT_EQ(file.Methods()[0].traceLimit, 1e4);
  EXPECT_EQ(file.Methods()[1].driftVariance, 1e-6);
  EXPECT_EQ(file.Methods()[1].noiseVariance, 0.25);
  // The setup takes the first listed method, and the coefficients any of the listed methods need.
  EXPECT_EQ(setup.EstimationMethod, Method::kRlsForgetting);
  EXPECT_EQ(setup.Lambda, 0.95);
  EXPECT_EQ(setup.NoiseVariance, 0.25);
}

// The count limit is 4294967295 - first + 1, so from 4294967290 at most 6 seeds fit and 7 is
// refused, under whatever field name the caller gives.
TEST(ExperimentFileLoadTest, SeedRangeIsCheckedUnderTheFieldGiven) {
  const ExperimentFile::SeedRange last = ExperimentFile::CheckedRange(4294967295u, 1, "--seeds");
  EXPECT_EQ(last.first, 4294967295u);
  EXPECT_EQ(last.count, 1);
  try {
    ExperimentFile::CheckedRange(4294967290u, 7, QStringLiteral("--seeds"));
    ADD_FAILURE() << "accepted seeds beyond the last";
  } catch (const ExperimentError& error) {
    EXPECT_EQ(error.English().toStdString(),
              "--seeds: must be between 1 and 6 (the seeds from 4294967290 up to 4294967295), "
              "not 7");
  }
}

// What a message quotes cannot reorder or break the message around it: control
// characters, line breaks and Unicode's bidirectional controls come escaped;
// letters of any script, and the text's own backslashes, stay as they are.
TEST(ExperimentFileEchoTest, EscapesWhatWouldReorderOrBreakTheMessage) {
  using namespace std::string_view_literals;
  struct Case {
    std::u16string_view text;
    const char* echo;
  };
  // The final case is already-escaped text with a real backslash, which must come back unchanged.
  const Case cases[] = {
      {u"a\u202Eb"sv, "a\\u202eb"},  // RIGHT-TO-LEFT OVERRIDE
      {u"\u202A\u202B\u202C\u202D"sv, "\\u202a\\u202b\\u202c\\u202d"},
      {u"\u2066\u2067\u2068\u2069"sv, "\\u2066\\u2067\\u2068\\u2069"},
      {u"\u200E\u200F\u061C"sv, "\\u200e\\u200f\\u061c"},
      {u"line\nbreak\r"sv, "line\\u000abreak\\u000d"},
      {u"\u2028\u2029\u0085"sv, "\\u2028\\u2029\\u0085"},
      {u"\u0000\u007F"sv, "\\u0000\\u007f"},
      {u"кривая.csv"sv, "кривая.csv"},
      {u"\u05E2\u05D1\u05E8\u05D9\u05EA"sv, "\u05E2\u05D1\u05E8\u05D9\u05EA"},  // Hebrew letters
      {u"a\\u202eb"sv, "a\\u202eb"},
  };
  for (const Case& c : cases) {
    // std::ssize gives the signed length that fromUtf16 takes.
    const QString text = QString::fromUtf16(c.text.data(), std::ssize(c.text));
    SCOPED_TRACE(c.echo);
    // Escapes are four lowercase hex digits, and letters of any script pass through unchanged.
    EXPECT_EQ(ExperimentFile::Echo(text).toStdString(), c.echo);
    // Escaping twice changes nothing more: a whole message may be escaped again.
    EXPECT_EQ(ExperimentFile::Echo(ExperimentFile::Echo(text), false).toStdString(), c.echo);
  }
}

}  // namespace
}  // namespace talvira
