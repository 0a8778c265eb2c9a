// talvira._core: the engine's runs for Python. The experiment goes through the
// batch tool's reader (ExperimentFile), the runs through its runner and the
// figures through its report and summary code, so a result is what
// talvira-batch prints for the same file and seed. The pure-Python package
// around it (talvira/__init__.py) turns the JSON texts into dictionaries.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <optional>
#include <string>
#include <vector>

#include "ArrayRows.h"
#include "BuildInfo.h"
#include "ExperimentError.h"
#include "ExperimentFile.h"
#include "InputError.h"
#include "MethodRun.h"
#include "MethodRunner.h"
#include "MethodTable.h"
#include "PythonRunControl.h"
#include "RandomGenerator.h"
#include "SeedSweep.h"

namespace py = pybind11;
using namespace talvira;

namespace {

constexpr int kMostJobs = 1024;

// Bad input a caller can fix: raised as talvira.ExperimentError, a ValueError
// whose message is the batch tool's ("FIELD: PROBLEM") and whose `field` names
// the field or argument.
void RaiseExperimentError(const QString& message, const QString& field) {
  const py::object type = py::module_::import("talvira").attr("ExperimentError");
  const py::object error = type(message.toStdString(), field.toStdString());
  PyErr_SetObject(type.ptr(), error.ptr());
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

std::string JsonText(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// A JSON value given as its text (the Python layer writes it with json.dumps).
QJsonValue JsonValue(const std::string& text) {
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray("[") + QByteArray::fromStdString(text) + ']');
  return document.array().at(0);
}

int Jobs(const std::optional<int>& jobs) {
  if (!jobs) return MethodRunner::DefaultThreadCount();
  if (*jobs < 1 || *jobs > kMostJobs) {
    throw InputError(
        QStringLiteral("jobs"),
        QStringLiteral("must be a whole number 1..%1, not %2").arg(kMostJobs).arg(*jobs));
  }
  return *jobs;
}

std::uint32_t Seed(const std::string& text) {
  const std::optional<std::uint32_t> seed = ExperimentFile::ParseSeed(Text(text));
  if (!seed) {
    throw InputError(QStringLiteral("seed"),
                     QStringLiteral("must be a whole number 0..4294967295 or $0..$FFFFFFFF, "
                                    "not '%1'")
                         .arg(ExperimentFile::Echo(Text(text))));
  }
  return *seed;
}

// The runs of the experiment's methods (or of `methods`, a JSON value standing
// for the file's "method") with one seed. Returns {"seed": S, "runs": [(key,
// report JSON, arrays, rows written), ...]} in the methods' order; a report is
// the batch tool's, with "method" when `listed`.
py::dict RunMethods(const py::bytes& json, const std::optional<std::string>& methods,
                    const std::optional<std::string>& seedText, const std::optional<int>& jobs,
                    bool listed) {
  ExperimentState state;
  const ExperimentFile file =
      ExperimentFile::Load(QByteArray::fromStdString(json), state,
                           methods ? JsonValue(*methods) : QJsonValue(QJsonValue::Undefined));
  if (!listed && file.MethodList()) {
    throw InputError(QStringLiteral("method"),
                     QStringLiteral("a list of methods; talvira.compare runs them"));
  }
  const int threads = Jobs(jobs);
  std::uint32_t seed = 0;
  if (seedText) {
    seed = Seed(*seedText);
  } else if (file.Seeds()) {
    throw InputError(QStringLiteral("seeds"),
                     QStringLiteral("the experiment sweeps seeds: talvira.sweep runs it, or give "
                                    "one seed"));
  } else {
    seed = file.Seed().value_or(RandomGenerator::ClockSeed());
  }

  // Every array is allocated here, under the interpreter's lock, and filled
  // in place by the runs: nothing is copied after them.
  const ExperimentSetup& setup = state.setup;
  const py::ssize_t rows = setup.ObservationCount < 0 ? 0 : py::ssize_t{setup.ObservationCount} + 1;
  const py::ssize_t modelParams = setup.ModelParamCount;
  const py::ssize_t plantParams = 2 * py::ssize_t{setup.PlantOrder} + 1;
  const bool plantChanges = !setup.PlantChanges.empty();
  std::vector<py::dict> arrays;
  std::vector<ArrayRows::Columns> columns;
  for (std::size_t i = 0; i < file.Methods().size(); ++i) {
    py::dict run;
    ArrayRows::Columns target;
    target.rows = rows;
    const auto column = [&](const char* name, double*& data) {
      py::array_t<double> array(rows);
      data = array.mutable_data();
      run[name] = array;
    };
    column("k", target.k);
    column("u", target.u);
    column("y", target.y);
    column("ym", target.ym);
    column("abs_error", target.absError);
    py::array_t<double> theta({rows, modelParams});
    target.theta = theta.mutable_data();
    run["theta"] = theta;
    if (plantChanges) {
      py::array_t<double> plant({rows, plantParams});
      target.plantTheta = plant.mutable_data();
      run["plant_theta"] = plant;
    }
    arrays.push_back(run);
    columns.push_back(target);
  }

  ArrayRows rowsWriter(std::move(columns));
  MethodRunner runner(state, file.Methods(), seed);
  runner.SetExtra(&rowsWriter);
  PythonRunControl control;
  control.Run(runner, threads);
  if (control.Interrupted()) throw py::error_already_set();

  py::list runs;
  for (const MethodRunner::Outcome& run : runner.Outcomes()) {
    const MethodRun::Outcome outcome{run, QString()};
    const QJsonObject report =
        listed ? MethodRun::ListedReport(outcome, setup) : MethodRun::Report(outcome, setup);
    runs.append(py::make_tuple(MethodTable::Key(run.choice.method), JsonText(report),
                               arrays[run.choiceIndex], rowsWriter.Written(run.choiceIndex)));
  }
  py::dict result;
  result["seed"] = seed;
  result["runs"] = runs;
  return result;
}

// The batch tool's summary of a sweep over `seeds` (first as text, count), or
// over the file's "seeds" when none are given, as JSON text.
std::string Sweep(const py::bytes& json, const std::optional<std::string>& first,
                  const std::optional<std::int64_t>& count, const std::optional<int>& jobs) {
  ExperimentState state;
  const ExperimentFile file = ExperimentFile::Load(QByteArray::fromStdString(json), state);
  const int threads = Jobs(jobs);
  std::optional<ExperimentFile::SeedRange> seeds = file.Seeds();
  if (first && count) {
    const std::optional<std::uint32_t> firstSeed = ExperimentFile::ParseSeed(Text(*first));
    if (!firstSeed) {
      throw InputError(QStringLiteral("seeds"),
                       QStringLiteral("must be (FIRST, COUNT), FIRST a seed 0..4294967295 and "
                                      "COUNT a whole number, not (%1, %2)")
                           .arg(ExperimentFile::Echo(Text(*first)))
                           .arg(*count));
    }
    seeds = ExperimentFile::CheckedRange(*firstSeed, *count, QStringLiteral("seeds"));
  }
  if (!seeds) {
    throw InputError(QStringLiteral("seeds"),
                     QStringLiteral("give seeds=(first, count) or \"seeds\" in the experiment"));
  }
  PythonRunControl control;
  const SeedSweep sweep = SeedSweep::Run(state, file, *seeds, threads, &control);
  if (control.Interrupted()) throw py::error_already_set();
  return JsonText(sweep.ToJson());
}

// Summaries (JSON texts) merged into the summary of one sweep over all their
// seeds; `names` name them in messages.
std::string Merge(const std::vector<std::string>& summaries,
                  const std::vector<std::string>& names) {
  if (summaries.empty())
    throw InputError(QStringLiteral("summaries"), QStringLiteral("none given"));
  std::optional<SeedSweep> merged;
  for (std::size_t i = 0; i < summaries.size(); ++i) {
    const QString name = Text(names.at(i));
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(summaries[i]), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
      throw InputError(name, QStringLiteral("not the summary of a seed sweep (no JSON object)"));
    }
    const SeedSweep sweep = SeedSweep::FromJson(document.object(), name);
    if (merged) {
      merged->Merge(sweep, name);
    } else {
      merged = sweep;
    }
  }
  return JsonText(merged->ToJson());
}

std::vector<std::string> MethodKeys() {
  std::vector<std::string> keys;
  for (const MethodEntry& entry : MethodTable::All()) keys.emplace_back(entry.key);
  return keys;
}

}  // namespace

PYBIND11_MODULE(_core, module) {
  module.doc() = "The Talvira engine: runs, comparisons, seed sweeps and merges of summaries.";
  module.attr("__version__") = build_info::kVersion;

  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const ExperimentError& error) {
      RaiseExperimentError(error.English(), error.Field());
    } catch (const InputError& error) {
      const QString message = Text(error.what());
      RaiseExperimentError(message, message.section(QStringLiteral(": "), 0, 0));
    }
  });

  module.def("run_methods", &RunMethods, py::arg("json"), py::arg("methods"), py::arg("seed"),
             py::arg("jobs"), py::arg("listed"),
             "Runs the experiment's methods with one seed, filling numpy arrays in place.");
  module.def("sweep", &Sweep, py::arg("json"), py::arg("first"), py::arg("count"), py::arg("jobs"),
             "The batch tool's summary of a sweep over seeds, as JSON text.");
  module.def("merge", &Merge, py::arg("summaries"), py::arg("names"),
             "Merged summaries of seed sweeps, as JSON text.");
  module.def("method_keys", &MethodKeys, "The methods' keys in menu order (the method table).");
}
