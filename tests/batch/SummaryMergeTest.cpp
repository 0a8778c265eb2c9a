// The merge of seed sweep summaries reads files it cannot trust: each summary
// is a real one from the tool, then damaged in one field, and the merge must
// refuse it naming the file and the field.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <vector>

#include "BatchTool.h"

namespace {

using batch_test::BatchTool;
using batch_test::Outcome;

// rls and kaczmarz complete; gradient-quadratic with a huge GAMMA overflows.
const QByteArray kExperiment = R"({
  "plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1},
  "noise_level": 0.05,
  "model": {"left_order": 1, "right_order": 2},
  "method": ["rls", "kaczmarz", "gradient-quadratic"],
  "alpha": 100,
  "gamma": {"kaczmarz": 0.5, "gradient-quadratic": 1000000},
  "observations": 200})";

// Text that is not a JSON object, such as the truncated or array cases below, yields an empty
// object here rather than an error.
QJsonObject Parsed(const QByteArray& text) {
  return QJsonDocument::fromJson(text).object();
}

// QJsonObject keeps its keys sorted, so a rewritten summary lists its members alphabetically, in
// Qt's indented layout.
QByteArray Written(const QJsonObject& summary) {
  return QJsonDocument(summary).toJson(QJsonDocument::Indented);
}

// A member at a path of object keys and array indexes, changed by `change`.
void Change(QJsonValue& value, const QStringList& path,
            const std::function<void(QJsonValue&)>& change) {
  // The end of the recursion: with no path left, `change` acts on the value itself, which may be a
  // whole array or object.
  if (path.isEmpty()) {
    change(value);
    return;
  }
  // A segment that parses as an integer is taken as an array index, and any other segment as an
  // object key. So "methods/1/runs" goes key, index, key, and an object key made only of digits
  // cannot be reached.
  bool isIndex = false;
  const int index = path.first().toInt(&isIndex);
  if (isIndex) {
    // Qt's JSON containers are values: the array is changed as a copy and must be stored back into
    // `value` below, or the change is lost on return.
    QJsonArray array = value.toArray();
    QJsonValue element = array.at(index);
    Change(element, path.mid(1), change);
    array.replace(index, element);
    value = array;
  } else {
    QJsonObject object = value.toObject();
    QJsonValue member = object.value(path.first());
    Change(member, path.mid(1), change);
    // A change that leaves the member undefined removes the key. This is how `With` deletes a
    // member when it is given QJsonValue::Undefined.
    if (member.isUndefined()) {
      object.remove(path.first());
    } else {
      object.insert(path.first(), member);
    }
    // Each level writes its changed copy back, so the edit climbs from the leaf up to the root.
    value = object;
  }
}

// The summary with the member at `path` ("methods/1/runs") set to `value`
// (undefined: removed).
QByteArray With(const QByteArray& summary, const QString& path, const QJsonValue& value) {
  // The root is held as a QJsonValue so `Change` can treat it like any other member.
  // "methods/1/runs" splits into {"methods", "1", "runs"}.
  QJsonValue root = Parsed(summary);
  Change(root, path.split('/'), [&](QJsonValue& member) { member = value; });
  return Written(root.toObject());
}

// Reads a member by the same path syntax as `With`. A missing member comes back undefined, which
// converts to an empty string or 0.
QJsonValue At(const QByteArray& summary, const QString& path) {
  QJsonValue value = Parsed(summary);
  for (const QString& key : path.split('/')) {
    bool isIndex = false;
    const int index = key.toInt(&isIndex);
    // For "methods/1/final_squared_error/min": the object member "methods", then element 1 of that
    // array, then two object keys.
    value = isIndex ? value.toArray().at(index) : value.toObject().value(key);
  }
  return value;
}

struct DamageCase {
  const char* name;
  // The second summary (seeds 15..19) damaged; the first (10..14) is whole.
  std::function<QByteArray(const QByteArray&)> damage;
  // The text is looked for as a substring of the error output. A prefix ending in ": " therefore
  // accepts any reason given for that field.
  const char* field;  // as the message names it, with what is wrong
};

class SummaryMerge : public BatchTool {
 protected:
  void SetUp() override {
    BatchTool::SetUp();
    // The experiment file is written once per test, and every sweep in the test reads it.
    experiment_ = Write("experiment.json", kExperiment);
  }

  // `seeds` is "first:count", so "10:5" runs seeds 10..14. The status is checked with EXPECT, so
  // the output is returned even when the run fails, and stderr is shown with the failure.
  QByteArray Sweep(const char* seeds) const {
    const Outcome outcome = Run({experiment_, "--seeds", seeds});
    EXPECT_EQ(outcome.status, 0) << outcome.err.constData();
    return outcome.out;
  }

  QString experiment_;
};

TEST_F(SummaryMerge, RefusesASummaryDamagedInAnyFieldAndNamesTheField) {
  // Disjoint ranges (10..14 and 15..19), so the pair would merge if neither file were damaged.
  const QByteArray first = Sweep("10:5");
  const QByteArray second = Sweep("15:5");
  // methods[1] is the second method listed, one that completes, so its error statistics are real
  // numbers. methods[2] is the method whose runs all fail, so its statistics must be empty.
  const QString fse = "methods/1/final_squared_error/";
  // The damage is built from the second summary's own values, for example max * 2 for min, so each
  // case breaks exactly one relation.
  const QString sum = At(second, fse + "exact_sum").toString();
  const double minimum = At(second, fse + "min").toDouble();
  const double maximum = At(second, fse + "max").toDouble();
  const double mean = At(second, fse + "mean").toDouble();
  const double deviation = At(second, fse + "std").toDouble();
  // Each helper returns a damage function. The path and value are captured by copy, so each case
  // keeps its own.
  auto set = [](const QString& path, const QJsonValue& value) {
    return [=](const QByteArray& summary) { return With(summary, path, value); };
  };
  // Text edits for what a JSON value cannot hold.
  auto replace = [](const QByteArray& before, const QByteArray& after) {
    // QByteArray::replace edits every occurrence. The `runs` pattern thus changes the runs of
    // every method, which is why those cases expect methods[0], the first one reported.
    return [=](const QByteArray& summary) { return QByteArray(summary).replace(before, after); };
  };
  // The trailing newline ties the match to a value that ends its line, so a runs value such as 50
  // is not matched.
  const QByteArray runs = "\"runs\": 5\n";

  // Most edits damage the second summary through one member. The cases near the end edit the raw
  // text instead: cutting it, adding a trailing comma, or repeating the "seeds" key.
  const DamageCase cases[] = {
      {"runs near the largest integer", set("methods/0/runs", qint64{9200000000000000000}),
       "methods[0].runs: must be 5, the number of seeds, not 9200000000000000000"},
      {"runs beyond any integer", replace(runs, "\"runs\": 1e19\n"),
       "methods[0].runs: must be a whole number"},
      {"runs a fraction", replace(runs, "\"runs\": 1.5\n"),
       "methods[0].runs: must be a whole number"},
      {"runs negative", set("methods/2/runs", -5), "methods[2].runs: must be between 0"},
      {"runs as text", set("methods/0/runs", "5"), "methods[0].runs: must be a whole number"},
      {"runs not the seeds'", set("methods/1/runs", 6),
       "methods[1].runs: must be 5, the number of seeds, not 6"},
      {"seeds not the runs'", set("seeds/0/count", 6),
       "methods[0].runs: must be 6, the number of seeds"},
      {"no seeds", set("seeds", QJsonArray()), "seeds: must not be empty"},
      {"no methods", set("methods", QJsonArray()), "methods: must not be empty"},
      {"seeds missing", set("seeds", QJsonValue::Undefined), "seeds: missing"},
      {"seed range empty", set("seeds/0/count", 0), "seeds[0].count: must be between 1"},
      {"seed range past the last seed", set("seeds/0/first", qint64{4294967292}),
       "seeds[0].count: must be between 1 and 4"},
      {"seed range a fraction", set("seeds/0/first", 15.5),
       "seeds[0].first: must be a whole number"},
      {"seed ranges overlapping",
       set("seeds", QJsonArray{QJsonObject{{"first", 15}, {"count", 3}},
                               QJsonObject{{"first", 17}, {"count", 2}}}),
       "seeds[1]: overlaps another range (seed 17)"},
      {"failed above runs", set("methods/0/failed", 6),
       "methods[0].failed: must be between 0 and 5"},
      {"count above runs - failed", set(fse + "count", 6),
       "methods[1].final_squared_error.count: must be between 0 and 5, not 6"},
      {"count below runs - failed", set(fse + "count", 4),
       "methods[1].final_squared_error.count: must be 5 (exact_sum / mean), not 4"},
      {"count of a failed method", set("methods/2/relative_parameter_error/count", 1),
       "methods[2].relative_parameter_error.count: must be between 0 and 0, not 1"},
      {"min missing", set(fse + "min", QJsonValue::Undefined),
       "methods[1].final_squared_error.min: missing"},
      {"min above max", set(fse + "min", maximum * 2),
       "methods[1].final_squared_error.min: must be at most max"},
      {"max below every value", set(fse + "max", minimum / 2),
       "methods[1].final_squared_error.min: must be at most max"},
      {"max null", set(fse + "max", QJsonValue::Null),
       "methods[1].final_squared_error.max: must be a number"},
      {"min of nothing", set("methods/2/final_squared_error/min", 0),
       "methods[2].final_squared_error.min: must be null when count is 0"},
      {"exact sum of another figure",
       set(fse + "exact_sum", At(second, "methods/1/relative_parameter_error/exact_sum")),
       "methods[1].final_squared_error.exact_sum: "},
      {"exact sum with a digit more", set(fse + "exact_sum", QString(sum).replace("p", "1p")),
       "methods[1].final_squared_error.exact_sum: "},
      {"exact sum with a space", replace("p-", "p -"),
       "methods[0].final_squared_error.exact_sum: must be hexadecimal digits"},
      {"exact sum with a plus", set(fse + "exact_sum", QString(sum).replace("p", "p+")),
       "methods[1].final_squared_error.exact_sum: must be hexadecimal digits"},
      {"exact sum with a leading zero", set(fse + "exact_sum", "0" + sum),
       "methods[1].final_squared_error.exact_sum: must be hexadecimal digits"},
      {"exact sum a number", set(fse + "exact_sum", 5),
       "methods[1].final_squared_error.exact_sum: must be a string"},
      {"exact sum of nothing", set("methods/2/final_squared_error/exact_sum", "4p-2"),
       "methods[2].final_squared_error.exact_sum: must be 0p0 when count is 0"},
      {"sum of squares below the square of the sum", set(fse + "exact_sum_of_squares", "1p-2148"),
       "methods[1].final_squared_error.exact_sum_of_squares: "},
      {"mean off", set(fse + "mean", mean * 2), "methods[1].final_squared_error.mean: must be "},
      {"mean missing", set(fse + "mean", QJsonValue::Undefined),
       "methods[1].final_squared_error.mean: missing"},
      {"std off", set(fse + "std", deviation * 2), "methods[1].final_squared_error.std: must be "},
      {"std of nothing", set("methods/2/final_squared_error/std", 0),
       "methods[2].final_squared_error.std: must be null"},
      {"unknown method", set("methods/1/method", "newton"),
       "methods[1].method: unknown method \"newton\""},
      {"method twice", set("methods/1/method", "rls"), "methods[1].method: rls is listed twice"},
      {"an extra field", set("methods/0/note", "x"), "methods[0].note: unknown field"},
      {"an extra top-level field", set("note", "x"), "note: unknown field"},
      {"experiment not an object", set("experiment", 1), "experiment: must be an object"},
      {"truncated", [](const QByteArray& summary) { return summary.left(summary.size() / 2); },
       "(not JSON: "},
      {"an array", [](const QByteArray&) { return QByteArray("[]"); }, "(not a JSON object)"},
      // The seeds come last and are read range by range, apart from the rest.
      {"truncated in the seeds",
       [](const QByteArray& summary) { return summary.left(summary.lastIndexOf("\"first\"")); },
       "(not JSON: the text ends inside seeds)"},
      {"a comma after the last range", replace("}\n    ]\n}", "},\n    ]\n}"), "seeds[1]: missing"},
      {"a range not JSON", replace("\"first\": 15", "\"first\": 15 16"), "seeds[0]: not JSON: "},
      {"seeds given twice", replace("\"seeds\": [", "\"seeds\": [], \"seeds\": ["),
       "seeds: given twice"},
      {"a range written otherwise",
       [](const QByteArray& summary) {
         // The seeds come last: the last count is theirs.
         return QByteArray(summary).replace(summary.lastIndexOf("\"count\": 5"), 10,
                                            "\"count\": 4e0");
       },
       "methods[0].runs: must be 4, the number of seeds, not 5"},
  };
  // a.json and b.json are rewritten for each case, overwriting the previous case's files.
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray damaged = c.damage(second);
    // A damage that matched nothing would leave the summary whole, and the test would then be
    // about a valid file. This line makes such a case fail instead.
    ASSERT_NE(damaged, second);
    const QString a = Write("a.json", first);
    const QString b = Write("b.json", damaged);
    // The whole summary comes first, so a refusal naming b shows the damaged file was the one
    // blamed.
    const Outcome outcome = Run({"--merge", a, b});
    // Exit status 2 is the refusal, and nothing may reach stdout, so no partial merge is written.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.out.isEmpty());
    // The message starts with the tool's name and b's path, then the fixed phrase and an opening
    // parenthesis that holds the reason.
    EXPECT_TRUE(outcome.err.startsWith("talvira-batch: " + b.toUtf8() +
                                       ": not the summary of a seed sweep ("))
        << outcome.err.constData();
    EXPECT_TRUE(outcome.err.contains(c.field)) << outcome.err.constData();
  }
}

TEST_F(SummaryMerge, ABadTextIsShownWhereItIsInTheWholeFile) {
  // A fault after the seeds, which are read apart: its place is counted in the
  // whole text, as the JSON parser reports it for the whole text.
  const QByteArray damaged = Sweep("10:5").trimmed().chopped(1) + "]";
  // Qt's parser reports its error and byte offset for the whole text, which is the reference the
  // tool's message must match.
  QJsonParseError error;
  QJsonDocument::fromJson(damaged, &error);
  ASSERT_NE(error.error, QJsonParseError::NoError);
  const Outcome outcome = Run({"--merge", Write("damaged.json", damaged)});
  EXPECT_EQ(outcome.status, 2);
  // The message must repeat Qt's wording and offset exactly. An offset counted only in the text
  // left after the seeds were taken out would differ.
  EXPECT_TRUE(outcome.err.contains(QStringLiteral("(not JSON: %1 at byte %2)")
                                       .arg(error.errorString())
                                       .arg(error.offset)
                                       .toUtf8()))
      << outcome.err.constData() << error.offset;
}

TEST_F(SummaryMerge, CountersNearTheLargestIntegerAreRefusedNotAdded) {
  // Two summaries of about 9.2e18 runs each, every run failed: merged, the
  // counts would pass the largest 64-bit integer.
  QByteArray huge = Sweep("10:5");
  // Sets runs and failed to 9.2e18 in all three methods. Two such counts add to 1.84e19, which is
  // past the qint64 maximum of about 9.22e18.
  for (int m = 0; m < 3; ++m) {
    for (const char* field : {"runs", "failed"}) {
      huge = With(huge, QStringLiteral("methods/%1/%2").arg(m).arg(field),
                  qint64{9200000000000000000});
    }
  }
  const Outcome outcome =
      Run({"--merge", Write("a.json", huge), Write("b.json", With(huge, "seeds/0/first", 20))});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_TRUE(outcome.out.isEmpty());
  // The refusal comes from comparing runs with the 5 seeds of one file, before any sum is formed.
  EXPECT_TRUE(outcome.err.contains("methods[0].runs: must be 5, the number of seeds"))
      << outcome.err.constData();
}

TEST_F(SummaryMerge, AcceptsWhatTheToolWritesAndJoinsRangesInAnyOrder) {
  // Seeds 10..24 in a single sweep, which is the reference the merges must equal byte for byte.
  const QByteArray whole = Sweep("10:15");
  // The seeds 10..19 in three adjacent ranges out of order, as a summary could
  // be joined by hand, then the seeds 20..24.
  const QByteArray split = With(
      Sweep("10:10"), "seeds",
      QJsonArray{QJsonObject{{"first", 17}, {"count", 3}}, QJsonObject{{"first", 10}, {"count", 4}},
                 QJsonObject{{"first", 14}, {"count", 3}}});
  const Outcome merged = Run({"--merge", Write("a.json", Sweep("20:5")), Write("b.json", split)});
  ASSERT_EQ(merged.status, 0) << merged.err.constData();
  EXPECT_EQ(merged.out, whole);
  // The seeds under a key spelt otherwise, read with the rest of the summary.
  const QByteArray escaped = QByteArray(split).replace("\"seeds\"", "\"\\u0073eeds\"");
  // Guards that the key was really respelt, so this check does not repeat the previous one.
  ASSERT_NE(escaped, split);
  const Outcome spelt = Run({"--merge", Write("a.json", Sweep("20:5")), Write("b.json", escaped)});
  ASSERT_EQ(spelt.status, 0) << spelt.err.constData();
  EXPECT_EQ(spelt.out, whole);

  // A model of one parameter whose plant parameter is 0: the relative
  // parameter error is undefined in every run, counted by none of them, while
  // no run failed.
  const QString undefined = Write(
      "undefined.json",
      QByteArray(kExperiment)
          .replace(R"("gain": 1)", R"("gain": 0)")
          .replace(R"("left_order": 1, "right_order": 2)", R"("left_order": 0, "right_order": 1)"));
  const Outcome part1 = Run({undefined, "--seeds", "1:3"});
  const Outcome part2 = Run({undefined, "--seeds", "4:3"});
  const Outcome all = Run({undefined, "--seeds", "1:6"});
  // toInteger(-1) gives -1 when the member is missing or not an integer, so either one fails the
  // assertion.
  ASSERT_EQ(At(all.out, "methods/0/failed").toInteger(-1), 0);
  ASSERT_EQ(At(all.out, "methods/0/relative_parameter_error/count").toInteger(-1), 0);
  // Seeds 1..3 and 4..6 merged must reproduce the single sweep 1..6 exactly.
  const Outcome joined = Run({"--merge", Write("p1.json", part1.out), Write("p2.json", part2.out)});
  ASSERT_EQ(joined.status, 0) << joined.err.constData();
  EXPECT_EQ(joined.out, all.out);
}

}  // namespace
