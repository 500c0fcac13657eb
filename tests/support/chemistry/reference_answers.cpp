#include "tests/support/chemistry/reference_answers.h"

#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "tests/support/scratch.h"

#include <map>
#include <ranges>

namespace varnel::test {
namespace {

std::map<std::string, std::vector<ReferenceAnswer>> ReadAnswers() {
    using enum ReferenceQuantity;
    const std::map<std::string_view, ReferenceQuantity> quantities{{"ionic_strength", IonicStrength},
                                                                   {"species", Species},
                                                                   {"solid", Solid},
                                                                   {"saturation_index", SaturationIndex},
                                                                   {"organic_total", OrganicTotal},
                                                                   {"humic_charge", HumicCharge},
                                                                   {"donnan_volume", DonnanVolume}};
    const auto number = [](std::string_view text) { return static_cast<double>(ReadWholeNumber(text).value()); };

    const std::string text = ReadFile(SourceFolder() / "tests/reference/expected.tsv");
    std::map<std::string, std::vector<ReferenceAnswer>> answers;
    for (const std::string_view line : SplitLines(text) | std::views::drop(1)) {
        const std::vector<std::string_view> fields = Split(line, "\t");
        answers[std::string(fields.at(0))].push_back(
            {quantities.at(fields.at(1)), std::string(fields.at(2)), number(fields.at(3)), number(fields.at(4))});
    }
    return answers;
}

} // namespace

const std::vector<ReferenceAnswer>& ReferenceAnswers(const std::string& water) {
    static const auto answers = ReadAnswers();
    return answers.at(water);
}

} // namespace varnel::test
