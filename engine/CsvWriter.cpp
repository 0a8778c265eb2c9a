/*
 * Formats each iteration's row into a one-megabyte buffer and hands it to the sink only when it
 * nears full. WriteHeader goes first, OnIteration appends rows, and a final Flush sends the
 * remainder. After one refused write, every later write is skipped.
 */
#include "CsvWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace talvira {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
// The longest row: 5 + 20 + 7 numbers of at most 24 characters, separators, newline.
constexpr std::size_t kLongestRow = 33 * 25 + 2;
}  // namespace

CsvWriter::CsvWriter(Sink sink, int modelParamCount, int plantParamCount)
    : sink_(std::move(sink)),
      modelParamCount_(modelParamCount),
      plantParamCount_(plantParamCount),
      buffer_(kBufferSize) {}

void CsvWriter::WriteHeader() {
  std::string header = "k,u,y,ym,abs_error";
  for (int i = 1; i <= modelParamCount_; ++i) header += ",theta_" + std::to_string(i);
  for (int i = 1; i <= plantParamCount_; ++i) header += ",plant_theta_" + std::to_string(i);
  header += '\n';
  std::memcpy(buffer_.data() + used_, header.data(), header.size());
  used_ += header.size();
}

void CsvWriter::Append(double value) {
  char* begin = buffer_.data() + used_;
  // Same digits as printf's %.17g, but never the locale's separator.
  const auto result =
      std::to_chars(begin, buffer_.data() + buffer_.size(), value, std::chars_format::general, 17);
  // result.ptr is just past the last digit and no terminator is written, so used_ advances exactly
  // over the text.
  used_ = static_cast<std::size_t>(result.ptr - buffer_.data());
}

void CsvWriter::OnIteration(const ExperimentState& state) {
  // After a failed write the rows are dropped and the run goes on, so its
  // outcome is still reported.
  if (failed_) return;
  // Flushing before a row whenever under 827 bytes remain lets the writes below go unchecked; if
  // the sink refuses, this row is dropped.
  if (buffer_.size() - used_ < kLongestRow && !Flush()) return;
  const RunState& run = state.run;
  char* begin = buffer_.data() + used_;
  const auto k = std::to_chars(begin, buffer_.data() + buffer_.size(), run.IterationIndex);
  used_ = static_cast<std::size_t>(k.ptr - buffer_.data());
  // The order of the header's columns.
  const double values[] = {run.InputValue, run.ObjectOutput, run.ModelOutput,
                           std::fabs(run.ObjectOutput - run.ModelOutput)};
  for (double value : values) {
    buffer_[used_++] = ',';
    Append(value);
  }
  for (int i = 1; i <= modelParamCount_; ++i) {
    buffer_[used_++] = ',';
    Append(state.setup.ModelTheta[i]);
  }
  for (int i = 1; i <= plantParamCount_; ++i) {
    buffer_[used_++] = ',';
    Append(state.run.PlantTheta[i]);
  }
  buffer_[used_++] = '\n';
}

bool CsvWriter::Flush() {
  if (failed_) return false;
  if (used_ > 0 && !sink_(buffer_.data(), used_)) {
    failed_ = true;
    return false;
  }
  // Reached only on success, so a refused buffer is never cleared but stays blocked by failed_.
  used_ = 0;
  return true;
}

}  // namespace talvira
