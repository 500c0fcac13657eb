#pragma once

#include "main/results/result_set.h"

// A cut of the shipped database that still has every kind of record, with waters to match. Under the sanitizers the
// whole database would allow only a few calculations a second.

namespace varnel::test {

const Database& SmallDatabase();
/// Its six files.
const DatabaseTexts& SmallTexts();
/// The three record files for these tables, with the shipped model files.
DatabaseTexts TextsOf(const RecordTables& tables);

/// Input files that between them use every feature: examples, without the components that the small database lacks.
std::vector<std::string> SmallWaters();
/// The results of those that converge soon.
const std::vector<SharedResult>& SmallResults();

} // namespace varnel::test
