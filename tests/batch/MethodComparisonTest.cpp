// The batch tool's comparison of methods: several methods on one seed, sweeps
// over seeds with their summaries, and the merge of summaries.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <vector>

#include "BatchTool.h"

namespace {

using batch_test::BatchTool;
using batch_test::Outcome;

// Four methods on one plant; gradient-quadratic with a huge GAMMA overflows.
const QByteArray kComparison = R"({
  "plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
  "noise_level": 0.05,
  "model": {"left_order": 1, "right_order": 2},
  "method": ["rls", "kaczmarz", "gradient-quadratic", "sign"],
  "alpha": 100,
  "gamma": {"kaczmarz": 0.5, "gradient-quadratic": 1000000, "sign": 0.01},
  "observations": 3000 SEED})";

// Fills the SEED placeholder after the observation count. Callers pass either an empty string, for
// sweeps given by --seeds, or text that begins with a comma and adds a "seed" or "seeds" member,
// so that WithSeed(R"(, "seed": 3)") ends the object with "observations": 3000 , "seed": 3.
QByteArray WithSeed(const QByteArray& seed) {
  return QByteArray(kComparison).replace("SEED", seed);
}

// The same experiment with one method, as a single run would be given it.
QByteArray SingleMethod(const char* method, const char* coefficient) {
  // The replacements run in order: the list becomes the one method name, the alpha member goes,
  // and the GAMMA object becomes 0. Only then does the text "gamma": 0 exist, so the next step can
  // swap it for the method's own coefficient, which is "alpha": 100 for rls. The seed 4294967295
  // is written in decimal, the same seed the list test gives as "$FFFFFFFF".
  return QByteArray(kComparison)
      .replace(R"(["rls", "kaczmarz", "gradient-quadratic", "sign"])",
               QByteArray("\"") + method + "\"")
      .replace(R"("alpha": 100,)", "")
      .replace(R"({"kaczmarz": 0.5, "gradient-quadratic": 1000000, "sign": 0.01})", "0")
      .replace(R"("gamma": 0)", QByteArray(coefficient))
      .replace("SEED", R"(, "seed": 4294967295)");
}

// kMethods keeps the order of the method list in kComparison, so kMethods[m] describes the m-th
// row of any report on that experiment.
struct SingleCase {
  const char* method;
  const char* coefficient;  // the run alone names its own ALPHA or GAMMA
};

const SingleCase kMethods[] = {{"rls", R"("alpha": 100)"},
                               {"kaczmarz", R"("gamma": 0.5)"},
                               {"gradient-quadratic", R"("gamma": 1000000)"},
                               {"sign", R"("gamma": 0.01)"}};

// All four methods run on one seed with three jobs and one CSV per method. Each reported row and
// CSV must match, byte for byte, a run of that method alone.
TEST_F(BatchTool, EveryMethodOfAListRunsOnTheSameDataAsItsRunAlone) {
  const QString out = Path("out");
  ASSERT_TRUE(QDir().mkdir(out));
  const Outcome all =
      Run({Write("all.json", WithSeed(R"(, "seed": "$FFFFFFFF")")), "--csv", out, "--jobs", "3"});
  // One method failed, so the status says a run ended on a fault.
  EXPECT_EQ(all.status, 3) << all.err.constData();
  const QJsonObject report = all.report();
  // The seed given as the text "$FFFFFFFF" is reported as the integer 4294967295.
  EXPECT_EQ(report.value("seed").toInteger(), 4294967295);
  const QJsonArray methods = report.value("methods").toArray();
  ASSERT_EQ(methods.size(), 4);
  EXPECT_EQ(Listing(out),
            (QStringList{"gradient-quadratic.csv", "kaczmarz.csv", "rls.csv", "sign.csv"}));

  // k, u and y of every row: the input and the noisy plant output.
  auto signals = [](const QByteArray& csv) {
    // Keeps the first three comma-separated columns of each line. Splitting on '\n' leaves an
    // empty last element after the final newline.
    QList<QByteArray> rows = csv.split('\n');
    for (QByteArray& row : rows) row = row.split(',').mid(0, 3).join(',');
    return rows;
  };
  const QList<QByteArray> reference = signals(ReadAll(out + "/rls.csv"));
  // More than 3000 lines: the header, the rows k = 0..3000 and the empty element after the last
  // newline.
  ASSERT_GT(reference.size(), 3000);

  for (int m = 0; m < 4; ++m) {
    const SingleCase& c = kMethods[m];
    SCOPED_TRACE(c.method);
    QJsonObject row = methods[m].toObject();
    // take removes "method" from the row, so the rest can be compared with a single run's report,
    // which has no such member.
    EXPECT_EQ(row.take("method").toString(), c.method);
    // Bit for bit the run of that method alone with that seed, rows included.
    const QString alone = Path(QStringLiteral("%1-alone.csv").arg(c.method));
    const Outcome single =
        Run({Write("single.json", SingleMethod(c.method, c.coefficient)), "--csv", alone});
    EXPECT_EQ(row, single.report()) << single.err.constData();
    const QByteArray rows = ReadAll(out + "/" + c.method + ".csv");
    EXPECT_EQ(rows, ReadAll(alone));
    // The same input and noise as every other method, up to where a run failed.
    const QList<QByteArray> own = signals(rows);
    // own ends with the empty element after its last newline. Its other lines must be the leading
    // lines of the rls reference, so a run that failed early still agrees on input and noise up to
    // its last row.
    EXPECT_EQ(own, reference.mid(0, own.size() - 1) + QList<QByteArray>{""});
  }

  // The diverging method reports its fault; the others complete and converge.
  const QJsonObject diverging = methods[2].toObject();
  EXPECT_EQ(diverging.value("error").toString(), "Floating point overflow");
  EXPECT_GT(diverging.value("failed_at").toInt(), 0);
  EXPECT_TRUE(diverging.value("final_squared_error").isNull());
  EXPECT_TRUE(diverging.value("relative_parameter_error").isNull());
  EXPECT_TRUE(diverging.value("settled_10pct_at").isNull());
  // Indices 0, 1 and 3 are rls, kaczmarz and sign. Their 3001 iterations are the 3000 observations
  // plus one.
  for (int m : {0, 1, 3}) {
    SCOPED_TRACE(kMethods[m].method);
    const QJsonObject row = methods[m].toObject();
    EXPECT_TRUE(row.value("error").isNull());
    EXPECT_EQ(row.value("iterations").toInt(), 3001);
    // The default -1 makes a missing or null value fail the check instead of reading as 0.
    EXPECT_GE(row.value("relative_parameter_error").toDouble(-1), 0);
  }
  // RLS identifies this plant within a few percent; its error settles under 10 %.
  EXPECT_LT(methods[0].toObject().value("relative_parameter_error").toDouble(), 0.1);
  // A null or missing settled_10pct_at reads as -1 and fails this check.
  EXPECT_GE(methods[0].toObject().value("settled_10pct_at").toInt(-1), 0);
}

// Count, mean, standard deviation, minimum and maximum, computed here in long
// double from the runs of single seeds.
struct Figures {
  // A reference accumulator built from single-seed runs. ExpectSummary derives mean and spread
  // from these sums and compares them with the tool's summary.
  int count = 0;
  long double sum = 0;
  long double sumOfSquares = 0;
  double minimum = INFINITY;
  double maximum = -INFINITY;
  void Add(double x) {
    ++count;
    sum += x;
    sumOfSquares += static_cast<long double>(x) * x;
    minimum = std::min(minimum, x);
    maximum = std::max(maximum, x);
  }
};

// The count must match exactly. With no counted values, mean, std, min and max must all be null.
// Otherwise the mean must agree to a relative 1e-12. The standard deviation gets a looser 1e-6,
// because subtracting n * mean^2 from the sum of squares loses digits. Minimum and maximum must be
// equal bit for bit.
void ExpectSummary(const QJsonObject& summary, const Figures& figures) {
  ASSERT_EQ(summary.value("count").toInt(), figures.count);
  if (figures.count == 0) {
    for (const char* field : {"mean", "std", "min", "max"}) {
      EXPECT_TRUE(summary.value(field).isNull()) << field;
    }
    return;
  }
  const long double n = figures.count;
  const long double mean = figures.sum / n;
  const long double variance = (figures.sumOfSquares - n * mean * mean) / (n - 1);
  EXPECT_NEAR(summary.value("mean").toDouble(), static_cast<double>(mean),
              1e-12 * static_cast<double>(mean));
  EXPECT_NEAR(summary.value("std").toDouble(), static_cast<double>(std::sqrt(variance)),
              1e-6 * static_cast<double>(std::sqrt(variance)));
  EXPECT_EQ(summary.value("min").toDouble(), figures.minimum);
  EXPECT_EQ(summary.value("max").toDouble(), figures.maximum);
}

// The summary's bytes must not depend on the job count, on whether the seeds come from the file or
// from --seeds, or on whether ranges are swept apart and then merged.
TEST_F(BatchTool, SweepSummaryIsTheSameForAnyJobCountAndForMergedRanges) {
  // Eleven seeds up to the last one, and the same split into three ranges.
  const QString sweep = Write("sweep.json", WithSeed(""));
  // Eleven seeds, 4294967285 to 4294967295, which is the last value of 32 bits. "$FFFFFFF5" in the
  // file names the same first seed.
  const QStringList seeds = {"--seeds", "4294967285:11"};
  const Outcome one = Run(QStringList{sweep, "--jobs", "1"} + seeds);
  ASSERT_EQ(one.status, 0) << one.err.constData();
  for (const char* jobs : {"2", "4"}) {
    SCOPED_TRACE(jobs);
    EXPECT_EQ(Run(QStringList{sweep, "--jobs", jobs} + seeds).out, one.out);
  }
  // The seeds given in the file give the same summary as --seeds.
  EXPECT_EQ(
      Run({Write("in-file.json", WithSeed(R"(, "seeds": {"first": "$FFFFFFF5", "count": 11})"))})
          .out,
      one.out);

  QStringList parts;
  // Together the three ranges cover 4294967285..4294967295 with no gap or overlap: 89..95, 85..87
  // and 88. They are given out of order, so the merge must not depend on the order of its inputs.
  const char* ranges[] = {"4294967289:7", "4294967285:3", "4294967288:1"};
  for (const char* range : ranges) {
    const QString part = Path(QStringLiteral("part-%1.json").arg(parts.size()));
    const Outcome outcome = Run({sweep, "--seeds", range, "--jobs", "2"});
    ASSERT_EQ(outcome.status, 0) << outcome.err.constData();
    // Write is given the file name and --merge the full path from Path.
    Write(QFileInfo(part).fileName(), outcome.out);
    parts << part;
  }
  const Outcome merged = Run(QStringList{"--merge"} + parts);
  ASSERT_EQ(merged.status, 0) << merged.err.constData();
  EXPECT_EQ(merged.out, one.out);

  // Against the single runs of each seed.
  const QJsonObject summary = one.report();
  const QJsonArray seedRanges = summary.value("seeds").toArray();
  ASSERT_EQ(seedRanges.size(), 1);
  EXPECT_EQ(seedRanges[0].toObject().value("first").toInteger(), 4294967285);
  EXPECT_EQ(seedRanges[0].toObject().value("count").toInteger(), 11);
  const QJsonArray methods = summary.value("methods").toArray();
  ASSERT_EQ(methods.size(), 4);
  std::vector<Figures> squared(4);
  std::vector<Figures> parameter(4);
  std::vector<int> failed(4, 0);
  // Each seed runs alone with --seed. A row with an error only raises that method's failed count
  // and adds nothing to the figures, so the summaries cover successful runs only.
  for (qint64 seed = 4294967285; seed <= 4294967295; ++seed) {
    const Outcome single =
        Run({sweep, "--seed", QString::number(seed)});  // a list of methods, one seed
    const QJsonArray rows = single.report().value("methods").toArray();
    ASSERT_EQ(rows.size(), 4);
    for (int m = 0; m < 4; ++m) {
      const QJsonObject row = rows[m].toObject();
      if (!row.value("error").isNull()) {
        ++failed[m];
        continue;
      }
      squared[m].Add(row.value("final_squared_error").toDouble());
      parameter[m].Add(row.value("relative_parameter_error").toDouble());
    }
  }
  for (int m = 0; m < 4; ++m) {
    SCOPED_TRACE(kMethods[m].method);
    const QJsonObject method = methods[m].toObject();
    EXPECT_EQ(method.value("method").toString(), kMethods[m].method);
    EXPECT_EQ(method.value("runs").toInt(), 11);
    EXPECT_EQ(method.value("failed").toInt(), failed[m]);
    ExpectSummary(method.value("final_squared_error").toObject(), squared[m]);
    ExpectSummary(method.value("relative_parameter_error").toObject(), parameter[m]);
  }
  // With GAMMA 1000000 gradient-quadratic overflows on every seed, so its figures have count 0 and
  // ExpectSummary expects null fields.
  EXPECT_EQ(failed[2], 11);  // the diverging method fails with every seed
  EXPECT_EQ(failed[0], 0);
}

struct BadCase {
  const char* name;
  // Either empty or text beginning with a comma, as WithSeed expects.
  QByteArray seed;  // replaces SEED in the experiment
  QStringList options;
  const char* message;
  // Replaces the method list when given.
  QByteArray methods = {};
};

TEST_F(BatchTool, BadListsSeedsAndTargetsAreRefusedAndWriteNothing) {
  const QString out = Path("out");
  ASSERT_TRUE(QDir().mkdir(out));
  const QString file = Write("a-file.csv", "not a directory\n");
  // The messages are matched as prefixes of stderr after "talvira-batch: ". For example,
  // "seeds.count: must be between 1" covers both the zero and the negative count.
  const BadCase cases[] = {
      {"unknown method in the list",
       "",
       {},
       "method[1]: unknown method \"newton\"",
       R"(["rls", "newton"])"},
      {"method listed twice",
       "",
       {},
       "method[2]: rls is listed twice",
       R"(["rls", "sign", "rls"])"},
      {"empty list", "", {}, "method: the list is empty", "[]"},
      {"method without its GAMMA",
       "",
       {},
       "gamma.stochastic-approximation: missing",
       R"(["rls", "stochastic-approximation"])"},
      {"count 0", R"(, "seeds": {"first": 1, "count": 0})", {}, "seeds.count: must be between 1"},
      {"negative count",
       R"(, "seeds": {"first": 1, "count": -3})",
       {},
       "seeds.count: must be between 1"},
      {"count beyond the last seed",
       R"(, "seeds": {"first": 4294967295, "count": 2})",
       {},
       "seeds.count: must be between 1 and 1"},
      {"--seeds count 0", "", {"--seeds", "1:0"}, "--seeds: must be between 1"},
      {"--seeds without a count", "", {"--seeds", "1"}, "--seeds: must be FIRST:COUNT"},
      {"seed and seeds",
       R"(, "seed": 1, "seeds": {"first": 1, "count": 2})",
       {},
       "seeds: give either seed or seeds"},
      {"--seed and --seeds",
       "",
       {"--seed", "1", "--seeds", "1:2"},
       "--seeds: give either --seed or --seeds"},
      {"--csv a file with several methods",
       "",
       {"--csv", file},
       "--csv: with several methods give an existing directory"},
      {"--csv a missing directory with several methods",
       "",
       {"--csv", out + "/missing"},
       "--csv: with several methods give an existing directory"},
      {"--csv with a sweep",
       "",
       {"--csv", out, "--seeds", "1:2"},
       "--csv: a sweep over seeds writes no rows"},
      {"--jobs 0", "", {"--jobs", "0"}, "--jobs: must be a whole number 1..1024"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray experiment = WithSeed(c.seed);
    if (!c.methods.isEmpty()) {
      experiment.replace(R"(["rls", "kaczmarz", "gradient-quadratic", "sign"])", c.methods);
    }
    const Outcome outcome = Run(QStringList{Write("bad.json", experiment)} + c.options);
    // Every refusal must give status 2 and empty stdout. It must leave out empty and the plain
    // file unchanged.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.out.isEmpty());
    EXPECT_TRUE(outcome.err.startsWith(QByteArray("talvira-batch: ") + c.message))
        << outcome.err.constData();
    EXPECT_TRUE(Listing(out).isEmpty());
    EXPECT_EQ(ReadAll(file), "not a directory\n");
  }
  // bad.json is rewritten for each case, so after all cases the directory holds just these three
  // entries.
  EXPECT_EQ(Listing(dir_.path()), (QStringList{"a-file.csv", "bad.json", "out"}));
}

struct MergeCase {
  const char* name;
  std::vector<QByteArray> summaries;  // "A:B" seed ranges of kComparison, or a file's text
  const char* message;
};

TEST_F(BatchTool, MergeRefusesSummariesThatDoNotFitTogether) {
  const QString sweep = Write("sweep.json", WithSeed(""));
  // Sweeps the given range of the shared experiment, or of another experiment written to
  // other.json, and returns the summary's text.
  auto summary = [&](const char* range, const QByteArray& experiment = {}) {
    const QString input = experiment.isEmpty() ? sweep : Write("other.json", experiment);
    return Run({input, "--seeds", range}).out;
  };
  // Only the noise level changes, from 0.05 to 0.5, which is enough for the merge to see another
  // experiment.
  const QByteArray noisier = WithSeed("").replace("0.05", "0.5");
  const MergeCase cases[] = {
      {"overlapping seeds",
       {summary("10:5"), summary("14:2")},
       "its seeds overlap those of another summary (seed 14)"},
      {"another experiment",
       {summary("10:5"), summary("15:5", noisier)},
       "summarises another experiment"},
      {"not a summary", {summary("10:5"), kComparison}, "not the summary of a seed sweep"},
      {"a damaged exact sum",
       {summary("10:5"), summary("15:5").replace("\"exact_sum\": \"", "\"exact_sum\": \"x")},
       "not the summary of a seed sweep"},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList files;
    for (const QByteArray& text : c.summaries) {
      files << Write(QStringLiteral("summary-%1.json").arg(files.size()), text);
    }
    const Outcome outcome = Run(QStringList{"--merge"} + files);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.out.isEmpty());
    EXPECT_TRUE(outcome.err.contains(c.message)) << outcome.err.constData();
    // The message must name the file that does not fit, which in every case is the last one given.
    EXPECT_TRUE(outcome.err.contains(files.last().toUtf8())) << outcome.err.constData();
  }
}

}  // namespace

// A FIFO no process reads stands where sign's CSV goes. Only sign's output fails: status 4, its
// output_error set and its error null. rls writes all its rows.
TEST_F(BatchTool, FifoWithoutReaderInTheDirectoryFailsAloneAndTheOthersComplete) {
  const QString out = Path("out");
  ASSERT_TRUE(QDir().mkdir(out));
  ASSERT_EQ(::mkfifo(QFile::encodeName(out + "/sign.csv").constData(), 0600), 0);
  const QString experiment = Write(
      "list.json",
      WithSeed(R"(, "seed": 3)")
          .replace(R"(["rls", "kaczmarz", "gradient-quadratic", "sign"])", R"(["rls", "sign"])"));
  const Outcome outcome = Run({experiment, "--csv", out});
  EXPECT_EQ(outcome.status, 4);
  const QByteArray problem = (out + "/sign.csv: no process reads this FIFO").toUtf8();
  EXPECT_EQ(outcome.err, "talvira-batch: --csv: " + problem + "\n");
  const QJsonArray methods = outcome.report().value("methods").toArray();
  ASSERT_EQ(methods.size(), 2);
  EXPECT_TRUE(methods[0].toObject().value("output_error").isNull());
  EXPECT_TRUE(methods[0].toObject().value("error").isNull());
  EXPECT_EQ(methods[1].toObject().value("output_error").toString().toUtf8(), problem);
  EXPECT_TRUE(methods[1].toObject().value("error").isNull());
  // 3002 newlines: one for the header and one for each k from 0 to 3000.
  EXPECT_EQ(ReadAll(out + "/rls.csv").count('\n'), 3002);  // the header and k = 0..3000
  EXPECT_EQ(Listing(out), (QStringList{"rls.csv", "sign.csv"}));
}
