/*
 * Produces the part of talvira-batch's help that follows the options. It describes the experiment
 * file, the JSON output, the CSV rows, signals and exit statuses. MethodKeys renders the method
 * keys from MethodTable as an English list wrapped to a fixed width. Text splices that list
 * between two raw string literals, so the keys it documents follow the table's entries and their
 * order.
 */
#include "BatchHelp.h"

#include "MethodTable.h"

namespace talvira {

namespace {

// The keys of the methods as the help lists them, "a", "b" or "c"; the lines
// wrapped under the first one.
QString MethodKeys() {
  // This is the greatest line length in characters; a continuation line's indent counts toward it,
  // since each line is measured from just after its newline.
  constexpr qsizetype kWidth = 88;
  // Twelve spaces is the column where the raw help text puts its descriptions and continuation
  // lines (the width of `  "plant":  `), so wrapped keys line up with them.
  const QString indent(12, QLatin1Char(' '));
  const auto methods = MethodTable::All();
  QString text = QStringLiteral("  \"method\":");
  qsizetype lineStart = 0;
  // lineStart is the index in text where the current output line begins, so text.size() -
  // lineStart is that line's length so far.
  for (std::size_t i = 0; i < methods.size(); ++i) {
    QString word = QStringLiteral("\"%1\"").arg(QLatin1String(methods[i].key));
    // Every key but the last two gets a comma, the second-to-last gets " or" and the last gets a
    // semicolon, so keys a, b, c give "a", "b" or "c";. Writing i + 2 rather than size() - 2 keeps
    // the unsigned arithmetic from wrapping: a single key just gets ";", and an empty table leaves
    // only the label.
    if (i + 2 < methods.size()) {
      word += QLatin1Char(',');
    } else if (i + 2 == methods.size()) {
      word += QStringLiteral(" or");
    } else {
      word += QLatin1Char(';');
    }
    // "a or" and "b;" stay together.
    if (text.size() - lineStart + 1 + word.size() > kWidth) {
      // The new line begins right after the newline about to be appended at index text.size(), so
      // its indent counts toward its length.
      lineStart = text.size() + 1;
      text += QLatin1Char('\n') + indent + word;
    } else {
      text += QLatin1Char(' ') + word;
    }
  }
  // There is no trailing newline here, because the second literal in Text begins with one.
  return text;
}

}  // namespace

QString BatchHelp::Text() {
  // The text is assembled from three pieces. The first literal ends with a newline and the second
  // begins with one, so the generated "method" entry stands on its own lines and "or a list of
  // them" follows under it at the same indent.
  return QStringLiteral(R"(Experiment file: one JSON object.
  "plant":  {"order": 1..3, "gain": KO, "time_constants": [2n values: lags T1..Tn,
             then leads T(n+1)..T(2n)], "step": dT}   (required)
            Gain and time constants are rounded to the program's 6-byte real and the
            plant is discretised by the bilinear substitution, as in the plant dialog.
  "plant_changes": [{"at": k, "gain": KO}, {"from": k1, "to": k2, "time_constants":
            [2n values]}, ...] (optional): the plant's gain, time constants or both
            jump at iteration k, or drift linearly from the values in force at k1 to
            the given ones at k2; each is discretised again as in the plant dialog.
            In order, not overlapping, within 0..N.
  "input":  "white-noise" (default) or "step"
  "noise_level": number (default 0)
  "model":  {"left_order": L, "right_order": R} (difference equation) or
            {"samples": N} (impulse response); L, R >= 0 and L + R <= 20   (required)
  "initial_values": {"values": [M numbers], "fixed": [M true/false]}
            omit for zero initial conditions; "fixed" defaults to all false
)") + MethodKeys() +
         QStringLiteral(R"(
            or a list of them (["rls", "sign"]), or "all" for every method in menu order
  "alpha":  number, required for rls, rls-forgetting and kalman (P(0) = alpha I)
  "lambda": forgetting factor in (0, 1], required for rls-forgetting
  "trace_limit": number > 0 (optional, rls-forgetting): trace(P) is kept at most this
  "drift_variance": q >= 0 and "noise_variance": r > 0, required for kalman
  "gamma":  number, required for the other methods; or one per method by name,
            {"kaczmarz": 0.1, "sign": 0.01}
  "observations": N; iterations 0..N run, none when N is negative   (required)
  "seed":   0..4294967295, also as a string, decimal or "$" and hexadecimal
            ("$FFFFFFFF") (optional; --seed overrides; absent: from the clock)
  "seeds":  {"first": S, "count": K}: repeat the experiment with the K seeds
            S..S+K-1 and print a summary (instead of "seed"; --seeds overrides)
Numbers may also be given as strings ("0.1"); they are then read exactly as the
program's dialogs read them. A number beyond the range of a double (1e400) is
read as that text would be.

Output: one JSON object on standard output with plant_theta, model_theta,
iterations, final_squared_error (null after an arithmetic fault), seed, error
(null or the message), failed_at (null or the failing iteration),
output_error (null, or the file and the system's reason when the CSV could not
be written), relative_parameter_error (||model - plant|| / ||plant|| over the
parameters the model and the plant share, at the last iteration; null after a
fault), settled_10pct_at and settled_1pct_at (the first iteration from which
that error stays below 10 % and 1 %, or null), mean_relative_parameter_error
(that error averaged over every iteration). The plant is that of the same
iteration: with plant_changes, final_plant_theta is the plant of the last
iteration and plant_changes lists {"at", "settled_10pct_after"} per change (a
drift's "at" is its first iteration; the iterations from there until the error
stayed below 10 % up to the next change, 0 when it never rose to 10 %, or null).
With a list of methods, every method runs with the same seed (the same input and
noise): {"seed": S, "methods": [the fields above and "method", per method]}.
With seeds: {"experiment", "seeds": [{"first", "count"}], "methods": [{"method",
"runs", "failed", "final_squared_error", "relative_parameter_error" and
"mean_relative_parameter_error", each
{"count", "mean", "std" (sample), "min", "max", "exact_sum",
"exact_sum_of_squares"} over the runs that completed}]}. The exact sums make the
summary the same whatever --jobs, and let --merge add summaries of other seeds.
--csv FILE writes k,u,y,ym,abs_error,theta_1..theta_M per iteration (parameters
before that iteration's update), then plant_theta_1..plant_theta_P when the plant
changes. A regular file is written under a temporary
name and takes FILE's place only when complete, so an earlier FILE stays intact
if anything fails; a FIFO or a character device is written directly, as a
stream; "-" writes the rows to standard output and the JSON object to standard
error. FILE may not be the experiment file, a directory, or in a directory
that does not exist. With a list of methods FILE is an existing directory and
gets METHOD.csv per method; a METHOD.csv that is a FIFO with no process reading
it fails that method alone (output_error). A sweep over seeds writes no rows.
SIGINT, SIGTERM or SIGHUP stops the runs at their next iteration: the JSON then
reports what finished, with interrupted (the signal, e.g. "SIGINT"); a stopped
run has the error "interrupted" and keeps no rows in a regular file; a sweep's
summary counts only the seeds with which every method finished, in seeds, so
the rest can be swept and merged. A second signal ends the process at once.
Exit status: 0 done (a sweep: whatever its runs' faults); 2 bad input (nothing
is run or written); 3 a run ended on an arithmetic fault (rows computed before
it are kept); 4 a CSV or the JSON could not be written (the JSON still reports
the runs, with output_error; 4 takes precedence over 3 and 5); 5 stopped by a
signal (takes precedence over 3).)");
}

}  // namespace talvira
