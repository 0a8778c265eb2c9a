#pragma once

#include <QByteArray>

namespace talvira {

// An experiment file written for a test, with PLANT, MODEL and METHOD standing
// for valid fields, so that each case shows only what it is about.
inline QByteArray ExpandExperiment(const char* text) {
  QByteArray json(text);
  json.replace("PLANT",
               R"("plant": {"order": 1, "gain": 1, "time_constants": [1, 0], "step": 0.1})");
  json.replace("MODEL", R"("model": {"left_order": 1, "right_order": 2})");
  json.replace("METHOD", R"("method": "sign", "gamma": 1)");
  return json;
}

}  // namespace talvira
