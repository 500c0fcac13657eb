#include "tests/support/chemistry/chemistry.h"

#include "main/data/input_file.h"
#include "tests/support/scratch.h"

#include <algorithm>
#include <stdexcept>

namespace varnel::test {
namespace {

template <typename T, typename E>
T ValueOrThrow(Outcome<T, E> outcome) {
    if (!outcome)
        throw std::runtime_error(outcome.Reason());
    return *std::move(outcome);
}

} // namespace

const DatabaseTexts& ShippedTexts() {
    static const DatabaseTexts texts = ValueOrThrow(ReadDatabaseTexts(SourceFolder() / "database", Edition::Shipped));
    return texts;
}

const Database& ShippedDatabase() {
    static const Database database = ValueOrThrow(ParseDatabase(ShippedTexts()));
    return database;
}

std::vector<std::string> ExampleNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SourceFolder() / "examples"))
        if (entry.path().extension() == ".inp")
            names.push_back(entry.path().stem());
    std::ranges::sort(names);
    return names;
}

Path ExampleFile(std::string_view name) {
    return SourceFolder() / "examples" / (std::string(name) + ".inp");
}

InputDataSet ExampleInput(std::string_view name, const Database& database) {
    ParsedInput parsed = ParseInput(database, ReadFile(ExampleFile(name)));
    if (parsed.Report.HasErrors)
        throw std::runtime_error(parsed.Report.Text);
    return std::move(parsed.Input);
}

int ComponentIndex(std::string_view name, const Database& database) {
    const int index = database.FindComponent(name);
    if (index == NoIndex)
        throw std::runtime_error("no component named " + std::string(name));
    return index;
}

int EquilibriumIndex(std::string_view name, EquilibriumType type, const Database& database) {
    for (const int index : database.EquilibriumRange(type))
        if (database.Equilibria[index].Name == name)
            return index;
    throw std::runtime_error("no equilibrium of this type named " + std::string(name));
}

void SetComponent(InputDataSet& input, std::string_view name, long double value, const Database& database) {
    input.Components.at(ComponentIndex(name, database)).Value = value;
}

void SetComponent(InputDataSet& input, std::string_view name, long double value, InputType type,
                  const Database& database) {
    input.Components.at(ComponentIndex(name, database)) = {value, type};
}

} // namespace varnel::test
