// "РЕШЕНИЕ" with the estimators that forget and with a plant that changes:
// the further prompts, their refusals, and the results window following
// theta*(k).

#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "ComparisonTable.h"
#include "NumberFormat.h"
#include "RunFixture.h"

namespace talvira {
namespace {

using TrackingRunTest = RunFixture;

// The prompts after ALPHA: what is typed into each, in order, and what comes
// of it. A refused value ends the command with its message and stores
// nothing; the values stored before it stay.
struct TrackingPromptCase {
  const char* name;
  Method method;
  std::vector<const char*> typed;  // after N and ALPHA
  const char* message;             // nullptr: the run is made
  double lambda;
  double traceLimit;
  double driftVariance;
  double noiseVariance;
};

void PrintTo(const TrackingPromptCase& c, std::ostream* os) {
  *os << c.name;
}

class TrackingPromptTest : public RunFixture,
                           public ::testing::WithParamInterface<TrackingPromptCase> {};

// The values the setup holds before each case: none of them a default, so
// that a case that stores nothing is told from one that stores a default.
constexpr double kLambda = 0.9;
constexpr double kTraceLimit = 50;
constexpr double kDrift = 0.25;
constexpr double kNoise = 4;

TEST_P(TrackingPromptTest, ValuesInRangeAreStoredOthersRefused) {
  const TrackingPromptCase& c = GetParam();
  DefineFirstOrderPlant();
  SetModel(2, 1);
  ExperimentSetup& setup = state.setup;
  setup.EstimationMethod = c.method;
  setup.Lambda = kLambda;
  setup.TraceLimit = kTraceLimit;
  setup.DriftVariance = kDrift;
  setup.NoiseVariance = kNoise;

  QString message;
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("20")));
  driver.Expect(Answer(QStringLiteral("100")));
  for (const char* text : c.typed) {
    driver.Expect(Answer(QString::fromUtf8(text)));
  }
  if (c.message != nullptr) {
    driver.Expect(ReadMessage(&message));
  } else {
    driver.Expect(InspectResults([] {}));
  }
  driver.Start();
  EXPECT_EQ(ExecuteGuarded(), c.message == nullptr);
  EXPECT_TRUE(driver.Done()) << driver.Seen().join(QStringLiteral(" / ")).toStdString();
  if (c.message != nullptr) {
    EXPECT_EQ(message, QString::fromUtf8(c.message));
  }
  EXPECT_EQ(setup.Alpha, 100);
  EXPECT_EQ(setup.Lambda, c.lambda);
  EXPECT_EQ(setup.TraceLimit, c.traceLimit);
  EXPECT_EQ(setup.DriftVariance, c.driftVariance);
  EXPECT_EQ(setup.NoiseVariance, c.noiseVariance);
}

constexpr const char* kLambdaRange =
    "Коэффициент забывания ЛЯМБДА должен быть больше 0 и не больше 1.";
constexpr const char* kTraceRange =
    "Предел следа P должен быть больше 0; пустое поле: без предела.";
constexpr const char* kDriftRange = "Дисперсия дрейфа q не может быть меньше 0.";
constexpr const char* kNoiseRange = "Дисперсия помехи r должна быть больше 0.";

INSTANTIATE_TEST_SUITE_P(
    Prompts, TrackingPromptTest,
    ::testing::Values(
        TrackingPromptCase{"LambdaZero",
                           Method::kRlsForgetting,
                           {"0"},
                           kLambdaRange,
                           kLambda,
                           kTraceLimit,
                           kDrift,
                           kNoise},
        TrackingPromptCase{"LambdaNegative",
                           Method::kRlsForgetting,
                           {"-0.5"},
                           kLambdaRange,
                           kLambda,
                           kTraceLimit,
                           kDrift,
                           kNoise},
        TrackingPromptCase{"LambdaAboveOne",
                           Method::kRlsForgetting,
                           {"1.0001"},
                           kLambdaRange,
                           kLambda,
                           kTraceLimit,
                           kDrift,
                           kNoise},
        TrackingPromptCase{"LambdaNoNumber",
                           Method::kRlsForgetting,
                           {"0,98"},
                           "'0,98' is not a valid floating point value.",
                           kLambda,
                           kTraceLimit,
                           kDrift,
                           kNoise},
        TrackingPromptCase{
            "LambdaOneNoLimit", Method::kRlsForgetting, {"1", ""}, nullptr, 1, 0, kDrift, kNoise},
        TrackingPromptCase{"LambdaAndLimit",
                           Method::kRlsForgetting,
                           {"0.98", "1e4"},
                           nullptr,
                           0.98,
                           1e4,
                           kDrift,
                           kNoise},
        TrackingPromptCase{"LimitZero",
                           Method::kRlsForgetting,
                           {"0.98", "0"},
                           kTraceRange,
                           0.98,
                           kTraceLimit,
                           kDrift,
                           kNoise},
        TrackingPromptCase{"LimitNegative",
                           Method::kRlsForgetting,
                           {"0.98", "-3"},
                           kTraceRange,
                           0.98,
                           kTraceLimit,
                           kDrift,
                           kNoise},
        TrackingPromptCase{"LimitBlank",
                           Method::kRlsForgetting,
                           {"0.98", "   "},
                           nullptr,
                           0.98,
                           0,
                           kDrift,
                           kNoise},
        TrackingPromptCase{"DriftNegative",
                           Method::kKalman,
                           {"-1e-9"},
                           kDriftRange,
                           kLambda,
                           kTraceLimit,
                           kDrift,
                           kNoise},
        TrackingPromptCase{"DriftZeroNoiseZero",
                           Method::kKalman,
                           {"0", "0"},
                           kNoiseRange,
                           kLambda,
                           kTraceLimit,
                           0,
                           kNoise},
        TrackingPromptCase{"NoiseNegative",
                           Method::kKalman,
                           {"1e-5", "-2"},
                           kNoiseRange,
                           kLambda,
                           kTraceLimit,
                           1e-5,
                           kNoise},
        TrackingPromptCase{"NoiseEmpty",
                           Method::kKalman,
                           {"1e-5", ""},
                           "'' is not a valid floating point value.",
                           kLambda,
                           kTraceLimit,
                           1e-5,
                           kNoise},
        TrackingPromptCase{
            "DriftAndNoise", Method::kKalman, {"0", "0.5"}, nullptr, kLambda, kTraceLimit, 0, 0.5}),
    [](const ::testing::TestParamInfo<TrackingPromptCase>& info) { return info.param.name; });

// Each further prompt comes filled with the value last used (the trace limit
// empty when there is none); Cancel in any of them goes back to N.
TEST_F(TrackingRunTest, PromptsShowTheValuesLastUsedAndCancelGoesBackToObservations) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  state.setup.EstimationMethod = Method::kRlsForgetting;
  state.setup.Lambda = 0.95;
  state.setup.TraceLimit = 0;
  QStringList shown;
  auto keep = [&shown](QWidget* modal) {
    shown << modal->objectName() + QLatin1Char('=') +
                 modal->findChild<QLineEdit*>(QStringLiteral("Edit1"))->text();
  };
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("10")));
  driver.Expect(Answer(QStringLiteral("100")));
  driver.Expect([&](QWidget* modal) {
    keep(modal);
    ModalDriver::PressEscape(modal);
  });
  driver.Expect(Answer(QStringLiteral("10")));
  driver.Expect(Answer(QStringLiteral("100")));
  driver.Expect([&](QWidget* modal) {
    keep(modal);
    ModalDriver::PressEnter(modal);  // as it stands
  });
  driver.Expect([&](QWidget* modal) {
    keep(modal);
    Answer(QStringLiteral("20"))(modal);
  });
  driver.Expect(InspectResults([] {}));
  driver.Start();
  command.Execute();
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(shown,
            QStringList({QStringLiteral("LambdaPrompt=0.95"), QStringLiteral("LambdaPrompt=0.95"),
                         QStringLiteral("TraceLimitPrompt=")}));
  EXPECT_EQ(state.setup.Lambda, 0.95);
  EXPECT_EQ(state.setup.TraceLimit, 20);

  // The next run offers what this one used.
  state.setup.EstimationMethod = Method::kKalman;
  state.setup.DriftVariance = 2.5e-7;
  shown.clear();
  ModalDriver second;
  second.Expect(Answer(QStringLiteral("10")));
  second.Expect(Answer(QStringLiteral("100")));
  second.Expect([&](QWidget* modal) {
    keep(modal);
    ModalDriver::PressEnter(modal);
  });
  second.Expect([&](QWidget* modal) {
    keep(modal);
    ModalDriver::PressEscape(modal);
  });
  second.Expect([](QWidget* modal) { ModalDriver::PressEscape(modal); });
  second.Start();
  command.Execute();
  EXPECT_TRUE(second.Done());
  EXPECT_EQ(shown, QStringList({QStringLiteral("DriftVariancePrompt=2.5E-7"),
                                QStringLiteral("NoiseVariancePrompt=1")}));
}

PlantChange Jump(std::int32_t at, double gain) {
  PlantChange change;
  change.from = change.to = at;
  change.hasGain = true;
  change.gain = Real6::FromLongDouble(gain);
  return change;
}

// Gain 1 -> 2 at iteration 30 of KO/(s + 1), dT = 0.1: by hand, b0 = b1 =
// KO h / (2 T1 + h) = KO / 21 and -a1 = (2 T1 - h) / (2 T1 + h) = 19 / 21.
TEST_F(TrackingRunTest, ParameterPagesTableAndErrorFollowAJumpOfThePlant) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  state.setup.PlantChanges = {Jump(30, 2)};
  QTemporaryDir folder;
  const QString csvPath = folder.filePath(QStringLiteral("run.csv"));
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("60")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect(InspectResults([&] {
    const double before[] = {1.0 / 21, 1.0 / 21, 19.0 / 21};
    const double after[] = {2.0 / 21, 2.0 / 21, 19.0 / 21};
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(i);
      const auto& plant = *resultsWindow.PlantThetaSeries(i)->data();
      ASSERT_EQ(plant.size(), 61);
      for (int k : {0, 29}) {
        EXPECT_NEAR(plant.at(k)->value, before[i - 1], 1e-15) << k;
      }
      for (int k : {30, 60}) {
        EXPECT_NEAR(plant.at(k)->value, after[i - 1], 1e-15) << k;
      }
      // The table compares with the plant of the last iteration.
      EXPECT_EQ(resultsWindow.ComparisonGrid()->item(i, 2)->text(),
                QString::fromStdString(NumberFormat::ExponentMinus(plant.at(60)->value)));
    }
    // The relative error of an iteration is against the plant of that iteration.
    const auto& relative = *resultsWindow.RelativeErrorSeries()->data();
    for (int k : {10, 29, 30, 45}) {
      SCOPED_TRACE(k);
      long double difference = 0;
      long double norm = 0;
      for (int i = 1; i <= 3; ++i) {
        const long double plant = resultsWindow.PlantThetaSeries(i)->data()->at(k)->value;
        const long double d = resultsWindow.ModelThetaSeries(i)->data()->at(k)->value - plant;
        difference += d * d;
        norm += plant * plant;
      }
      EXPECT_NEAR(relative.at(k)->value, std::sqrt(difference / norm), 1e-12);
    }
    // Noise-free least squares has found the first plant; the jump moves it
    // away (a gain change alone moves theta* by about 7 % here).
    EXPECT_LT(relative.at(29)->value, 0.01);
    EXPECT_GT(relative.at(30)->value, 0.05);
    resultsWindow.WriteCsv(csvPath);
  }));
  driver.Start();
  command.Execute();
  EXPECT_TRUE(driver.Done());

  // The CSV gains the plant's columns with changes.
  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = csv.readAll().split('\n');
  EXPECT_EQ(lines[0],
            "k,u,y,ym,abs_error,theta_1,theta_2,theta_3,plant_theta_1,plant_theta_2,"
            "plant_theta_3");
  EXPECT_EQ(lines[31].split(',').at(8).toDouble(), lines[31].split(',').at(9).toDouble());
  EXPECT_NEAR(lines[31].split(',').at(8).toDouble(), 2.0 / 21, 1e-15);  // k = 30
  EXPECT_NEAR(lines[30].split(',').at(8).toDouble(), 1.0 / 21, 1e-15);  // k = 29
}

// Without changes the CSV is as before: the model's columns only.
TEST_F(TrackingRunTest, CsvWithoutChangesHasNoPlantColumns) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  QTemporaryDir folder;
  const QString csvPath = folder.filePath(QStringLiteral("run.csv"));
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("5")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect(InspectResults([&] { resultsWindow.WriteCsv(csvPath); }));
  driver.Start();
  command.Execute();
  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(csv.readLine(), "k,u,y,ym,abs_error,theta_1,theta_2,theta_3\n");
}

// A drift of T1 from 1 to 0.5 over iterations 20..40: -a1 = (2 T1 - h)/(2 T1 + h)
// moves from 19/21 to 9/11, strictly between on the way, and stays after it.
TEST_F(TrackingRunTest, DriftMovesThePlantStepByStep) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  PlantChange drift;
  drift.drift = true;
  drift.from = 20;
  drift.to = 40;
  drift.hasTimeConstants = true;
  drift.timeConstants[1] = Real6::FromLongDouble(0.5);
  drift.timeConstants[2] = Real6::FromLongDouble(0);
  state.setup.PlantChanges = {drift};
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("50")));
  driver.Expect(Answer(QStringLiteral("1000")));
  driver.Expect(InspectResults([&] {
    const auto& pole = *resultsWindow.PlantThetaSeries(3)->data();
    EXPECT_NEAR(pole.at(20)->value, 19.0 / 21, 1e-15);
    for (int k = 21; k < 40; ++k) {
      EXPECT_LT(pole.at(k)->value, pole.at(k - 1)->value) << k;
    }
    EXPECT_NEAR(pole.at(40)->value, 9.0 / 11, 1e-15);
    EXPECT_EQ(pole.at(50)->value, pole.at(40)->value);
  }));
  driver.Start();
  command.Execute();
  EXPECT_TRUE(driver.Done());
}

// N is known only at "РЕШЕНИЕ": a change after the run's last iteration is
// refused there, before the coefficient prompt, with the change named.
TEST_F(TrackingRunTest, ChangeAfterTheLastIterationIsRefusedOnceNIsKnown) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  state.setup.PlantChanges = {Jump(10, 2), Jump(300, 3)};
  QString message;
  ModalDriver driver;
  driver.Expect(Answer(QStringLiteral("299")));
  driver.Expect(ReadMessage(&message));
  driver.Start();
  EXPECT_FALSE(ExecuteGuarded());
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(message,
            QStringLiteral("Изменение объекта 2 (итерация 300): итерация 300 после последней "
                           "итерации прогона (299). Исправьте его командой «Изменения объекта во "
                           "времени…» или задайте другое количество наблюдений."));
  EXPECT_EQ(PageCount(), 1);
}

}  // namespace
}  // namespace talvira
