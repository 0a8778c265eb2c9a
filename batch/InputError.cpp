/*
 * Joins field and problem as "FIELD: PROBLEM" for ProgramError's message.
 */
#include "InputError.h"

namespace talvira {

InputError::InputError(const QString& field, const QString& problem)
    : ProgramError((field + QStringLiteral(": ") + problem).toStdString()) {}

}  // namespace talvira
