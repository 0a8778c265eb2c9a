// The experiment file written back: what the reader stores, the writer writes
// so that reading it again stores the same values.
#include <gtest/gtest.h>

#include <QByteArray>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>

#include "ExperimentFile.h"
#include "ExperimentWriter.h"
#include "NumberFormat.h"

namespace talvira {
namespace {

// Loads the JSON into a fresh state and writes that state's setup back with the seed the file
// carried. A test comparing its result therefore sees only what the reader stored, not the input
// text.
QByteArray Rewrite(const QByteArray& json) {
  ExperimentState state;
  const ExperimentFile file = ExperimentFile::Load(json, state);
  return ExperimentWriter::Write(state.setup, file.Seed());
}

// Each case pairs a file as typed with the exact text the writer must give. Keys come out in a
// fixed order, with missing ones filled in (input white-noise, noise_level 0). Strings holding
// numbers become numbers, and 1e-6 is written 1e-06. A seed appears only when the file had one.
TEST(ExperimentWriterTest, HandWrittenFilesAreWrittenBackInTheirStoredValues) {
  struct Case {
    const char* name;
    QByteArray file;
    QByteArray written;
  };
  // In the third case "left_order": 0 is written as "samples": 2. Initial values given without
  // "fixed" come back with one false per value.
  const Case cases[] = {
      {"the batch tool's example",
       R"({"plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
           "input": "white-noise", "noise_level": 0.01,
           "model": {"left_order": 2, "right_order": 3},
           "method": "rls", "alpha": 1000, "observations": 5000, "seed": 12345})",
       R"({
  "plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
  "input": "white-noise",
  "noise_level": 0.01,
  "model": {"left_order": 2, "right_order": 3},
  "method": "rls",
  "alpha": 1000,
  "observations": 5000,
  "seed": 12345
}
)"},
      // 0.1 held in the 6-byte real reads 0.100000000000023, as the plant
      // dialog shows it; the step is a double and stays 0.1.
      {"6-byte plant values, impulse response, given values",
       R"({"method": "kaczmarz", "gamma": "0.5", "observations": -1, "input": "step",
           "plant": {"order": 1, "gain": "0.1", "time_constants": ["0.1", 0], "step": "0.1"},
           "model": {"samples": 4},
           "initial_values": {"values": [0.5, -1, "1e-3", 0], "fixed": [true, false, false, true]}})",
       R"({
  "plant": {"order": 1, "gain": 0.100000000000023, "time_constants": [0.100000000000023, 0], "step": 0.1},
  "input": "step",
  "noise_level": 0,
  "model": {"samples": 4},
  "initial_values": {"values": [0.5, -1, 0.001, 0], "fixed": [true, false, false, true]},
  "method": "kaczmarz",
  "gamma": 0.5,
  "observations": -1
}
)"},
      // A difference equation without output terms is the impulse response.
      {"no output terms, sign algorithm, no ticks given",
       R"({"plant": {"order": 3, "gain": 1, "time_constants": [1, 2, 3, 0.5, 0, 0], "step": 0.5},
           "noise_level": -0.25, "model": {"left_order": 0, "right_order": 2},
           "initial_values": {"values": [1.5, 2]},
           "method": "sign", "gamma": 1e-5, "observations": 10, "seed": 4294967295})",
       R"({
  "plant": {"order": 3, "gain": 1, "time_constants": [1, 2, 3, 0.5, 0, 0], "step": 0.5},
  "input": "white-noise",
  "noise_level": -0.25,
  "model": {"samples": 2},
  "initial_values": {"values": [1.5, 2], "fixed": [false, false]},
  "method": "sign",
  "gamma": 1e-05,
  "observations": 10,
  "seed": 4294967295
}
)"},
      // Changes of the plant and the forgetting coefficients come back as given.
      {"plant changes and a Kalman filter",
       R"({"plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
           "plant_changes": [{"at": 100, "gain": 0.1}, {"from": 200, "to": 300,
                             "time_constants": [2, 0.5, 0, 0]}],
           "model": {"left_order": 2, "right_order": 3}, "method": "kalman", "alpha": 100,
           "drift_variance": 1e-6, "noise_variance": 0.01, "lambda": 0.98, "observations": 400})",
       R"({
  "plant": {"order": 2, "gain": 2, "time_constants": [1, 0.5, 0, 0], "step": 0.1},
  "plant_changes": [{"at": 100, "gain": 0.100000000000023}, {"from": 200, "to": 300, "time_constants": [2, 0.5, 0, 0]}],
  "input": "white-noise",
  "noise_level": 0,
  "model": {"left_order": 2, "right_order": 3},
  "method": "kalman",
  "alpha": 100,
  "lambda": 0.98,
  "drift_variance": 1e-06,
  "noise_variance": 0.01,
  "observations": 400
}
)"},
      {"forgetting with its defaults written",
       R"({"plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
           "model": {"left_order": 1, "right_order": 2}, "method": "rls-forgetting", "alpha": 10,
           "lambda": 1, "observations": 5})",
       R"({
  "plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
  "input": "white-noise",
  "noise_level": 0,
  "model": {"left_order": 1, "right_order": 2},
  "method": "rls-forgetting",
  "alpha": 10,
  "lambda": 1,
  "observations": 5
}
)"},
  };
  // The strings are compared as std::string so that a failure prints both texts. The second
  // rewrite proves that writing a written file changes no byte.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray written = Rewrite(c.file);
    EXPECT_EQ(written.toStdString(), c.written.toStdString());
    // And again: a fixed point.
    EXPECT_EQ(Rewrite(written).toStdString(), c.written.toStdString());
  }
}

// Each value must give the shortest decimal that reads back as the same double.
// 0.30000000000000004 needs 17 digits because 0.3 is a different double. 1.0 / 3 needs 16.
// Negative zero gives "0", and exponents get a sign and at least two digits.
TEST(ExperimentWriterTest, FieldTextIsTheShortestTextReadBackExactly) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1e-5, "1e-05"},
      {1e300, "1e+300"},
      {-0.0, "0"},
      {0.30000000000000004, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ExperimentWriter::FieldText(c.value), c.text);
  }
}

// Any double given as an initial value comes back bit for bit through a
// written file, whether the writer gives it as a JSON number or a string.
TEST(ExperimentWriterTest, EveryDoubleComesBackThroughTheFile) {
  // Fixed seeds make a failing file reproducible. One generator gives raw bit patterns and the
  // other gives decimal-looking values.
  std::mt19937_64 bits(20261212);
  std::mt19937_64 digits(7);
  constexpr int kFiles = 200;
  constexpr int kValues = 20;
  for (int f = 0; f < kFiles; ++f) {
    ExperimentState state;
    ExperimentSetup& setup = state.setup;
    // A minimal order-1 plant with unit gain, so the file loads. Its model is sized to kValues so
    // the file carries all 20 initial values.
    setup.PlantOrder = 1;
    setup.PlantFieldCount = 4;
    setup.SamplingStep = 0.1;
    setup.PlantTimeConstants[1] = Real6::FromLongDouble(1);
    setup.PlantGain = Real6::FromLongDouble(1);
    setup.ModelRightOrder = kValues;
    setup.ModelParamCount = kValues;
    setup.InitialValuesGiven = true;
    // InitialTheta is indexed from 1, as the loop bound shows.
    for (int i = 1; i <= kValues; ++i) {
      double value;
      // Even indices take any bit pattern. The do loop draws again on NaN or infinity, since
      // neither is a finite value to write.
      if (i % 2 == 0) {
        // Any finite bit pattern.
        do {
          value = std::bit_cast<double>(bits());
        } while (!std::isfinite(value));
      } else {
        // Decimal-looking values: integer / 10^k.
        value = static_cast<double>(static_cast<std::int64_t>(digits() % 2000000000) - 1000000000) /
                std::pow(10.0, static_cast<double>(digits() % 20));
      }
      // The test is also true for -0, which is replaced by +0. The writer gives "0" for both, so a
      // -0 would fail the bit comparison.
      setup.InitialTheta[i] = value == 0 ? 0 : value;  // -0 is written as 0
    }
    const QByteArray json = ExperimentWriter::Write(setup, std::nullopt);
    ExperimentState back;
    ExperimentFile::Load(json, back);
    for (int i = 1; i <= kValues; ++i) {
      SCOPED_TRACE(json.toStdString());
      // Comparing bit patterns rather than doubles demands the exact value and not merely an equal
      // one.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(back.setup.InitialTheta[i]),
                std::bit_cast<std::uint64_t>(setup.InitialTheta[i]))
          << "value " << i;
    }
  }
}

// The save's guard computes in-process the plant a reader of the written file
// gets: it must be that plant, bit for bit, whether or not the coefficients in
// force belong to the parameters.
TEST(ExperimentWriterTest, PlantAsReadIsThePlantOfTheWrittenFile) {
  // The first file gives its values as strings for the 6-byte reals. The second is an order-3
  // plant.
  const QByteArray files[] = {
      R"({"plant": {"order": 1, "gain": "0.1", "time_constants": ["0.1", 0], "step": "0.1"},
          "model": {"samples": 2}, "method": "sign", "gamma": 1, "observations": 10})",
      R"({"plant": {"order": 3, "gain": 1.5, "time_constants": [1, 2, 3, 0.5, 0, 0],
          "step": 0.3}, "model": {"samples": 2}, "method": "sign", "gamma": 1,
          "observations": 10})",
  };
  // Writes the setup without a seed and loads it again, returning the setup a reader of that file
  // builds. An ExperimentError thrown by Load leaves the lambda.
  auto readBack = [](const ExperimentSetup& setup) {
    ExperimentState back;
    ExperimentFile::Load(ExperimentWriter::Write(setup, std::nullopt), back);
    return back.setup;
  };
  // Compares the coefficients ObjectTheta[1..2*PlantOrder+1] bit for bit. That is three for an
  // order-1 plant and seven for order 3.
  auto sameTheta = [](const ExperimentSetup& a, const ExperimentSetup& b) {
    for (int i = 1; i <= 2 * a.PlantOrder + 1; ++i) {
      if (std::bit_cast<std::uint64_t>(a.ObjectTheta[i]) !=
          std::bit_cast<std::uint64_t>(b.ObjectTheta[i])) {
        return false;
      }
    }
    return true;
  };
  for (const QByteArray& file : files) {
    SCOPED_TRACE(file.toStdString());
    ExperimentState state;
    ExperimentFile::Load(file, state);
    const ExperimentSetup& setup = state.setup;
    // Right after loading, the coefficients in force equal what PlantAsRead computes. They also
    // equal those of the read-back file.
    EXPECT_TRUE(sameTheta(ExperimentWriter::PlantAsRead(setup), setup));
    EXPECT_TRUE(sameTheta(ExperimentWriter::PlantAsRead(setup), readBack(setup)));

    // A time constant changed without computing the coefficients again.
    ExperimentSetup stale = setup;
    // The copy keeps the coefficients of the old time constant. PlantAsRead must differ from them
    // and match the reader, which discretises again from the time constants.
    stale.PlantTimeConstants[1] = Real6::FromLongDouble(4);
    EXPECT_FALSE(sameTheta(ExperimentWriter::PlantAsRead(stale), stale));
    EXPECT_TRUE(sameTheta(ExperimentWriter::PlantAsRead(stale), readBack(stale)));

    // One that cannot be discretised (2 T1 + dT = 0) is refused as the reader refuses it.
    ExperimentSetup singular = setup;
    // 2 × (-0.125) + 0.25 = 0, the singular case named above.
    singular.PlantTimeConstants[1] = Real6::FromLongDouble(-0.125);
    singular.SamplingStep = 0.25;
    // Both start empty, so each records only an error actually thrown.
    std::optional<ExperimentError> guard;
    std::optional<ExperimentError> reader;
    try {
      ExperimentWriter::PlantAsRead(singular);
    } catch (const ExperimentError& error) {
      guard = error;
    }
    try {
      readBack(singular);
    } catch (const ExperimentError& error) {
      reader = error;
    }
    // The guard must have thrown. Only then does the optional comparison below check that the
    // reader threw an equal error.
    ASSERT_TRUE(guard);
    // The English text is the plant's message for the division by zero.
    EXPECT_EQ(guard->English().toStdString(), "plant: Floating point division by zero");
    EXPECT_TRUE(guard == reader);
  }
}

}  // namespace
}  // namespace talvira
