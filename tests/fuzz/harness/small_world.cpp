#include "tests/fuzz/harness/small_world.h"

#include "bindery/user_tables.h"
#include "main/data/input_file.h"
#include "tests/fuzz/harness/checks.h"
#include "tests/support/chemistry/chemistry.h"
#include "tests/support/scratch.h"

#include <algorithm>

namespace varnel::test {
namespace {

Database CutShippedDatabase() {
    constexpr std::array kept{"H",   "Na",  "Ca", "Fe(II)", "Fe(III)", "Cu(II)", "Zn",     "e",     "OH",
                              "CO3", "SO4", "HS", "Cl",     "HFO-wOH", "Zn(s)",  "CO2(g)", "H2S(g)"};
    UserData cuts;
    for (const Component& component : ShippedDatabase().Components)
        if (component.Type != ComponentType::OrganicSite && std::ranges::count(kept, component.Name) == 0)
            cuts.RemovedComponents.push_back({component.Name, component.Type});
    return IndexDatabase(ApplyUserData(ShippedDatabase(), cuts)->Tables, ShippedDatabase().ModelParameters);
}

std::vector<SharedResult> CalculateSmallWaters() {
    std::vector<SharedResult> results;
    for (const std::string& water : SmallWaters())
        if (SharedResult result = CalculateBriefly(SmallDatabase(), ParseInput(SmallDatabase(), water).Input))
            results.push_back(std::move(result));
    return results;
}

} // namespace

const Database& SmallDatabase() {
    static const Database database = CutShippedDatabase();
    return database;
}

const DatabaseTexts& SmallTexts() {
    static const DatabaseTexts texts = TextsOf(SmallDatabase());
    return texts;
}

DatabaseTexts TextsOf(const RecordTables& tables) {
    DatabaseTexts texts = ShippedTexts();
    const FileStamp stamp{ReadVersionText(texts[ComponentFile].Bytes), "2020-02-02", "20:20"};
    texts[ComponentFile].Bytes = FormatComponents(tables.Components, stamp);
    texts[EquilibriumFile].Bytes = FormatEquilibria(tables.Equilibria, stamp);
    texts[LiteratureFile].Bytes = FormatLiteratureRefs(tables.LiteratureRefs, stamp);
    return texts;
}

std::vector<std::string> SmallWaters() {
    std::vector<std::string> waters;
    for (const char* name :
         {"pure-water", "caustic-soda", "calcite-open", "free-values", "ferric-oxide-surface", "sulfidic-sediment",
          "zinc-metal", "cabaniss-extrapolated", "river-model-5", "humic-ph", "humic-solids", "bog-redox"})
        waters.push_back(FormatInput(SmallDatabase(), ParseInput(SmallDatabase(), ReadFile(ExampleFile(name))).Input));
    return waters;
}

const std::vector<SharedResult>& SmallResults() {
    static const std::vector<SharedResult> results = CalculateSmallWaters();
    return results;
}

} // namespace varnel::test
