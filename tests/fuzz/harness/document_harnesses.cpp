#include "common/text/strings.h"
#include "main/data/input_file.h"
#include "main/results/output_file.h"
#include "tests/fuzz/harness/checks.h"
#include "tests/fuzz/harness/harness.h"
#include "tests/fuzz/harness/small_world.h"

// The files that users pass to each other: .inp and .rsq2.

namespace varnel::test {
namespace {

void RunInput(const std::string& bytes) {
    const Database& database = SmallDatabase();
    const std::string text = DecodeText(bytes);
    CheckWater(database, text);

    const auto [input, report] = ParseInput(database, text);
    if (report.HasErrors)
        return;
    const std::string saved = FormatInput(database, input);
    const ParsedInput reread = ParseInput(database, saved);
    Require(!reread.Report.HasErrors, "the saved input has errors: " + reread.Report.Text);
    Require(FormatInput(database, reread.Input) == saved, "the saved input reads back as another");
}

void RunOutput(const std::string& bytes) {
    const auto result = ParseOutputFile(DecodeText(bytes), {}, SmallDatabase());
    if (!result)
        return;
    CheckReadsBack(SmallDatabase(), **result);
    CheckExports(**result, FullestOptions);
}

std::vector<std::string> OutputSeeds() {
    std::vector<std::string> seeds;
    for (const SharedResult& whole : SmallResults()) {
        ResultSet result = *whole;
        // Hundreds of humic complexes would only take the fuzzer's time.
        std::erase_if(result.Species, [count = 0](const ResultSpecies& species) mutable {
            return AsHumicSpecies(species.Type) && ++count % 40 != 0;
        });
        for (ResultSpecies& species : result.Species)
            species.OrgLink1 = std::min(species.OrgLink1, 1);
        seeds.push_back(OutputFileText(result));
    }
    return seeds;
}

} // namespace

Harness InputHarness() {
    return {"input", RunInput, SmallWaters};
}

Harness OutputHarness() {
    return {"output", RunOutput, OutputSeeds};
}

} // namespace varnel::test
