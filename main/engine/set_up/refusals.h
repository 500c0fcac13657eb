#pragma once

#include "common/text/message.h"
#include "main/engine/calculation.h"

// Why an input cannot be calculated; nothing when it can.

namespace varnel::engine {

/// Values that make no sense whatever the tables will be.
std::optional<Message> CheckInputValues(const Database& database, const InputDataSet& input);

/// Once it is known which components take part. Only a database that was edited by hand can fail this.
std::optional<Message> CheckRedoxCouples(const Database& database, const Calculation& calculation);

/// What shows only in the finished tables.
std::optional<Message> CheckTables(const Calculation& calculation);

} // namespace varnel::engine
