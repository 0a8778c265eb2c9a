#include "ExperimentWriter.h"

#include <QLocale>
#include <QString>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

#include "ExperimentError.h"
#include "FloatError.h"
#include "MethodTable.h"
#include "NumberFormat.h"
#include "PlantDiscretisation.h"
#include "PlantSetup.h"

namespace talvira {

namespace {

bool ReadsBackAs(const std::string& text, double value) {
  try {
    return std::bit_cast<std::uint64_t>(NumberFormat::ParseDouble(text, '.')) ==
           std::bit_cast<std::uint64_t>(value);
  } catch (const ProgramError&) {
    return false;
  }
}

std::string Shortest(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest).toStdString();
}

// A number of the file. The reader turns a JSON number into its shortest text
// and a string into itself, then reads that text as a dialog would; a value
// whose shortest text does not read back exactly is written as a string.
QByteArray Number(double value) {
  const std::string text = ExperimentWriter::FieldText(value);
  if (text == Shortest(value) || value == 0) {
    return QByteArray::fromStdString(text);
  }
  return '"' + QByteArray::fromStdString(text) + '"';
}

QByteArray Integer(long long value) {
  return QByteArray::number(value);
}

QByteArray String(const char* text) {
  return '"' + QByteArray(text) + '"';
}

QByteArray Field(const char* key, const QByteArray& value) {
  return '"' + QByteArray(key) + "\": " + value;
}

QByteArray Object(const QList<QByteArray>& fields) {
  return '{' + fields.join(", ") + '}';
}

QByteArray Array(const QList<QByteArray>& items) {
  return '[' + items.join(", ") + ']';
}

}  // namespace

std::string ExperimentWriter::FieldText(double value) {
  if (!std::isfinite(value)) {
    throw ProgramError("a number of the experiment is not finite");
  }
  if (value == 0) {
    return "0";  // also for -0, which the number entry does not write
  }
  std::string text = Shortest(value);
  if (ReadsBackAs(text, value)) {
    return text;
  }
  // The number entry rounds twice (to the extended intermediate, then to the
  // double): a few values need more digits than the shortest round trip.
  char buffer[64];
  for (int digits = 17; digits <= 40; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (ReadsBackAs(buffer, value)) {
      return buffer;
    }
  }
  throw ProgramError("a number of the experiment cannot be written exactly");
}

ExperimentSetup ExperimentWriter::PlantAsRead(const ExperimentSetup& setup) {
  ExperimentSetup plant = setup;
  // The order, then the rows, as the reader stores them from what Write writes;
  // the step is written as a number that reads back exactly.
  PlantSetup::AcceptOrder(plant, std::to_string(setup.PlantOrder));
  for (int row = 1; row <= 2 * setup.PlantOrder + 1; ++row) {
    PlantSetup::StoreRow(plant, row, PlantSetup::RowText(setup, row, '.'), '.');
  }
  try {
    PlantDiscretisation::Discretise(plant);
  } catch (const FloatError& error) {
    throw ExperimentError(ExperimentError::Code::NotDiscretisable, QStringLiteral("plant"),
                          QString::fromLatin1(error.what()), {static_cast<int>(error.kind())});
  }
  return plant;
}

QByteArray ExperimentWriter::Write(const ExperimentSetup& setup,
                                   std::optional<std::uint32_t> seed) {
  QList<QByteArray> lines;
  const int order = setup.PlantOrder;
  QList<QByteArray> constants;
  for (int row = 2; row <= 2 * order + 1; ++row) {
    constants << QByteArray::fromStdString(PlantSetup::RowText(setup, row, '.'));
  }
  lines << Field(
      "plant", Object({Field("order", Integer(order)),
                       Field("gain", QByteArray::fromStdString(PlantSetup::RowText(setup, 1, '.'))),
                       Field("time_constants", Array(constants)),
                       Field("step", Number(setup.SamplingStep))}));
  if (!setup.PlantChanges.empty()) {
    QList<QByteArray> changes;
    auto real6 = [](Real6 value) {
      return QByteArray::fromStdString(NumberFormat::General(value.ToLongDouble(), '.'));
    };
    for (const PlantChange& change : setup.PlantChanges) {
      QList<QByteArray> fields;
      if (change.drift) {
        fields << Field("from", Integer(change.from)) << Field("to", Integer(change.to));
      } else {
        fields << Field("at", Integer(change.from));
      }
      if (change.hasGain) fields << Field("gain", real6(change.gain));
      if (change.hasTimeConstants) {
        QList<QByteArray> constants;
        for (int i = 1; i <= 2 * order; ++i) constants << real6(change.timeConstants[i]);
        fields << Field("time_constants", Array(constants));
      }
      changes << Object(fields);
    }
    lines << Field("plant_changes", Array(changes));
  }
  lines << Field("input", String(setup.InputIsStep ? "step" : "white-noise"));
  lines << Field("noise_level", Number(setup.NoiseLevel));

  // A difference equation without output terms is the impulse-response form.
  if (setup.ModelLeftOrder == 0 && setup.ModelRightOrder > 0) {
    lines << Field("model", Object({Field("samples", Integer(setup.ModelRightOrder))}));
  } else {
    lines << Field("model", Object({Field("left_order", Integer(setup.ModelLeftOrder)),
                                    Field("right_order", Integer(setup.ModelRightOrder))}));
  }
  if (setup.InitialValuesGiven) {
    QList<QByteArray> values;
    QList<QByteArray> fixed;
    for (int i = 1; i <= setup.ModelParamCount; ++i) {
      values << Number(setup.InitialTheta[i]);
      fixed << (setup.FixedChecks[i] != 0 ? "true" : "false");
    }
    lines << Field("initial_values",
                   Object({Field("values", Array(values)), Field("fixed", Array(fixed))}));
  }

  const char* method = MethodTable::Key(setup.EstimationMethod);
  if (method == nullptr) {
    throw ProgramError("the estimation method has no name in the experiment file");
  }
  lines << Field("method", String(method));
  if (MethodTable::TakesAlpha(setup.EstimationMethod)) {
    lines << Field("alpha", Number(setup.Alpha));
  } else {
    lines << Field("gamma", Number(setup.Gamma));
  }
  // The coefficients of the forgetting estimators: those of the method, and
  // any other that is not its default (a later choice of that method finds it).
  const ExperimentSetup defaults;
  const Method chosen = setup.EstimationMethod;
  if (chosen == Method::kRlsForgetting || setup.Lambda != defaults.Lambda) {
    lines << Field("lambda", Number(setup.Lambda));
  }
  if (setup.TraceLimit != defaults.TraceLimit) {
    lines << Field("trace_limit", Number(setup.TraceLimit));
  }
  if (chosen == Method::kKalman || setup.DriftVariance != defaults.DriftVariance) {
    lines << Field("drift_variance", Number(setup.DriftVariance));
  }
  if (chosen == Method::kKalman || setup.NoiseVariance != defaults.NoiseVariance) {
    lines << Field("noise_variance", Number(setup.NoiseVariance));
  }
  lines << Field("observations", Integer(setup.ObservationCount));
  if (seed) {
    lines << Field("seed", Integer(*seed));
  }
  return "{\n  " + lines.join(",\n  ") + "\n}\n";
}

}  // namespace talvira
