// The seed of a run in the results window, and "Повторить с тем же зерном".
#include <QCheckBox>
#include <vector>

#include "QCustomPlotInclude.h"
#include "RunFixture.h"

namespace talvira {
namespace {

class RepeatRunTest : public RunFixture {
 protected:
  RepeatRunTest() {
    // A new seed at every call: a repeat that asked the clock again would differ.
    command.SetSeedSource([this] { return 1000u + 77u * static_cast<std::uint32_t>(++seedCalls); });
  }

  // Every point of every chart of the window, in order.
  std::vector<double> Points() const {
    std::vector<double> points;
    std::vector<QCPGraph*> series = {resultsWindow.PlantOutputSeries(),
                                     resultsWindow.ModelOutputSeries(),
                                     resultsWindow.ErrorSeries()};
    for (int i = 1; i <= resultsWindow.ParameterCount(); ++i) {
      series.push_back(resultsWindow.PlantThetaSeries(i));
      series.push_back(resultsWindow.ModelThetaSeries(i));
    }
    for (QCPGraph* graph : series) {
      for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it) {
        points.push_back(it->key);
        points.push_back(it->value);
      }
    }
    return points;
  }

  struct Showing {
    std::vector<double> points;
    QString seed;
    QString error;
    std::vector<double> estimates;
  };

  ModalDriver::Action Look(Showing* showing, const QString& button) {
    return [this, showing, button](QWidget* modal) {
      showing->points = Points();
      showing->seed = resultsWindow.SeedLabel()->text();
      showing->error = resultsWindow.ErrorField()->text();
      for (int i = 1; i <= state.setup.ModelParamCount; ++i) {
        showing->estimates.push_back(state.setup.ModelTheta[i]);
      }
      ModalDriver::ClickButton(modal, button);
    };
  }

  int seedCalls = 0;
};

TEST_F(RepeatRunTest, RepeatGivesTheSameRunWithTheShownSeed) {
  struct Case {
    const char* name;
    Method method;
    const char* coefficient;
    bool givenValues;
  };
  const Case cases[] = {
      {"least squares from zero", Method::kRls, "1000", false},
      // The run moves the given values: the repeat starts from them again,
      // the held parameter included.
      {"Kaczmarz from given values, one held", Method::kKaczmarz, "0.5", true},
      {"sign algorithm from given values", Method::kSign, "0.01", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state = ExperimentState();
    seedCalls = 0;
    DefineSecondOrderPlant();
    SetModel(3, 2);
    state.setup.EstimationMethod = c.method;
    state.setup.NoiseLevel = 0.01;
    if (c.givenValues) {
      state.setup.InitialValuesGiven = true;
      for (int i = 1; i <= 5; ++i) {
        state.setup.InitialTheta[i] = state.setup.ModelTheta[i] = 0.1 * i;
        state.setup.AdjustFlags[i] = i == 2 ? 0 : 1;
      }
    }
    Showing first;
    Showing second;
    ModalDriver driver;
    driver.Expect(Answer(QStringLiteral("400")));
    driver.Expect(Answer(QString::fromLatin1(c.coefficient)));
    driver.Expect(Look(&first, QStringLiteral("Повторить с тем же зерном")));
    driver.Expect(Look(&second, QStringLiteral("Закрыть")));
    driver.Start();
    command.Execute();
    ASSERT_TRUE(driver.Done()) << driver.Seen().join(QStringLiteral(", ")).toStdString();

    EXPECT_EQ(seedCalls, 1);
    EXPECT_EQ(first.seed, QStringLiteral("Зерно генератора: 1077"));
    EXPECT_EQ(second.seed, first.seed);
    ASSERT_EQ(first.points.size(), second.points.size());
    EXPECT_GT(first.points.size(), 400u * 2 * 13);
    EXPECT_TRUE(first.points == second.points);  // bit for bit
    EXPECT_EQ(first.error, second.error);
    EXPECT_EQ(first.estimates, second.estimates);
    EXPECT_EQ(state.record.Seed, std::optional<std::uint32_t>(1077));
    // The run's values were moved by the estimator, so the repeat did restore them.
    EXPECT_NE(first.estimates[0], c.givenValues ? 0.1 : 0.0);
    if (c.givenValues) {
      EXPECT_EQ(first.estimates[1], 0.2);  // held
    }
    EXPECT_EQ(PageCount(), 1);
  }
}

// A seed given with an experiment is used by the next run instead of the
// clock, once; later runs take their seed from the clock again.
TEST_F(RepeatRunTest, ExperimentSeedIsUsedByTheNextRunOnly) {
  DefineFirstOrderPlant();
  SetModel(2, 1);
  state.record.GiveSeed(4294967295u);
  QStringList seeds;
  for (int run = 0; run < 2; ++run) {
    Showing showing;
    ModalDriver driver;
    driver.Expect(Answer(QStringLiteral("20")));
    driver.Expect(Answer(QStringLiteral("100")));
    driver.Expect(Look(&showing, QStringLiteral("Закрыть")));
    driver.Start();
    command.Execute();
    ASSERT_TRUE(driver.Done());
    seeds << showing.seed;
  }
  EXPECT_EQ(seeds, QStringList({QStringLiteral("Зерно генератора: 4294967295"),
                                QStringLiteral("Зерно генератора: 1077")}));
  EXPECT_EQ(seedCalls, 1);
  EXPECT_EQ(state.record.Seed, std::optional<std::uint32_t>(1077));
}

}  // namespace
}  // namespace talvira
