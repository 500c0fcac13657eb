#include "common/database/database_files.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"

namespace varnel {
namespace {

using Fields = std::vector<std::string>;

template <typename Enum>
std::string Code(Enum value) {
    return std::to_string(static_cast<int>(value));
}

std::string Position(int index) {
    return std::to_string(index + 1);
}

Fields ComponentFields(const Component& component) {
    Fields fields{Code(component.Type)};
    if (component.Type == ComponentType::OrganicSite)
        fields.push_back(Code(component.OrgModel));
    fields.insert(fields.end(),
                  {TextField(component.Name), std::to_string(component.Charge), CompactNumber(component.MolWeight)});
    return fields;
}

Fields EquilibriumFields(const Equilibrium& equilibrium) {
    Fields fields{Code(equilibrium.Type)};
    const auto add = [&](std::initializer_list<std::string> more) { fields.insert(fields.end(), more); };
    if (HasPartner(equilibrium.Type))
        add({Position(equilibrium.PartnerComponent), CompactNumber(equilibrium.StoichCf)});
    if (equilibrium.Type == EquilibriumType::Organic)
        add({Code(equilibrium.Model)});
    add({TextField(equilibrium.Name), std::to_string(equilibrium.Charge),
         std::to_string(equilibrium.Composition.size())});
    for (const Term& term : equilibrium.Composition)
        add({std::to_string(term.Coefficient), Position(term.Component)});
    add({std::to_string(equilibrium.Davies), NumberWithLeadingZero(equilibrium.LogK), Position(equilibrium.Ref)});
    if (equilibrium.Model == OrganicModel::Model6)
        add({CompactNumber(equilibrium.Extra1)});
    if (equilibrium.Model == OrganicModel::Model6 || equilibrium.Model == OrganicModel::Model7)
        add({NumberWithLeadingZero(equilibrium.Extra2)});
    return fields;
}

Fields LiteratureFields(const std::string& reference) {
    return {TextField(reference)};
}

template <typename Record>
std::string FormatFile(const std::string& contents, const std::string& fieldNames, const FileStamp& stamp,
                       const std::vector<Record>& records, Fields (*fieldsOf)(const Record&)) {
    std::vector<std::string> lines{"CONTENTS: " + contents,
                                   "VERSION: " + stamp.Version,
                                   "DATE: " + stamp.Date,
                                   "TIME: " + stamp.Time,
                                   "NUMBER OF RECORDS: " + std::to_string(records.size()),
                                   "FIELDS: " + fieldNames};
    for (const Record& record : records)
        lines.push_back(Join(fieldsOf(record), " "));
    return Join(lines, Crlf) + Crlf;
}

} // namespace

std::string FormatComponents(const std::vector<Component>& components, const FileStamp& stamp) {
    return FormatFile("components", "Type (if 7: OC model) Name Charge MolWeight", stamp, components, ComponentFields);
}

std::string FormatEquilibria(const std::vector<Equilibrium>& equilibria, const FileStamp& stamp) {
    return FormatFile("equilibria",
                      "Type (if 4 or 5: component + stoich cf; if 7: model) Name Charge NumberOfCompon StoichComp() "
                      "NumComp() Davies K Ref",
                      stamp, equilibria, EquilibriumFields);
}

std::string FormatLiteratureRefs(const std::vector<std::string>& references, const FileStamp& stamp) {
    return FormatFile("literature references", "literature reference", stamp, references, LiteratureFields);
}

std::string TextField(std::string_view text) {
    return Quoted(ReplaceAll(text, "\"", "'"));
}

} // namespace varnel
