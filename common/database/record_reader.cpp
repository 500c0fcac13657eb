#include "common/database/record_rules.h"
#include "common/text/field_reader.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <algorithm>

namespace varnel {
namespace {

std::string Located(const DatabaseText& text, int record, std::string_view reason) {
    const std::string place = record == NoIndex ? "" : ", record " + std::to_string(record + 1);
    return text.File.string() + place + ": " + std::string(reason) + ".";
}

/// Gives `read` the fields of a file and the index of the record that it is at, by which a failure is located.
template <typename Read>
auto ReadFields(const DatabaseText& text, Read read) {
    const std::string decoded = DecodeText(text.Bytes);
    FieldReader fields(decoded, FieldReader::Blanks::Separate);
    int record = NoIndex;
    try {
        return read(fields, record);
    } catch (const FormatError& error) {
        throw FormatError(Located(text, record, error.what()));
    }
}

/// The rest of the next line that starts with the label.
std::string_view SkipToLine(FieldReader& fields, std::string_view label) {
    while (!fields.AtEnd())
        if (const std::string_view line = fields.Line(); line.starts_with(label))
            return line.substr(label.size());
    throw FormatError("the header has no line " + Quoted(label));
}

template <typename Record>
std::vector<Record> ReadRecords(const DatabaseText& text, Record (*readRecord)(FieldReader&)) {
    return ReadFields(text, [&](FieldReader& fields, int& record) {
        const std::optional<long double> count = ReadWholeNumber(SkipToLine(fields, "NUMBER OF RECORDS:"));
        if (!count || *count < 0)
            throw FormatError("the header gives no number of records");
        SkipToLine(fields, "FIELDS");
        std::vector<Record> records;
        for (record = 0; record < *count; ++record)
            records.push_back(readRecord(fields));
        return records;
    });
}

/// The files count from 1, and 0 stands for none.
int ReadIndex(FieldReader& fields) {
    return fields.Integer() - 1;
}

Component ReadComponent(FieldReader& fields) {
    Component component;
    component.Type = static_cast<ComponentType>(fields.Integer());
    if (component.Type == ComponentType::OrganicSite)
        component.OrgModel = static_cast<OrganicModel>(fields.Integer());
    component.Name = CutText(fields.Text(), ComponentNameLength);
    component.Charge = fields.Integer();
    component.MolWeight = fields.Double();
    return component;
}

Stoichiometry ReadComposition(FieldReader& fields) {
    Stoichiometry terms;
    for (int left = fields.Integer(); left > 0; --left) {
        const int coefficient = fields.Integer();
        const int component = ReadIndex(fields);
        if (coefficient != 0)
            terms.push_back({component, coefficient});
    }
    std::ranges::sort(terms, {}, &Term::Component);
    return terms;
}

Equilibrium ReadEquilibrium(FieldReader& fields) {
    Equilibrium equilibrium;
    equilibrium.Type = static_cast<EquilibriumType>(fields.Integer());
    if (HasPartner(equilibrium.Type)) {
        equilibrium.PartnerComponent = ReadIndex(fields);
        equilibrium.StoichCf = fields.Double();
    }
    if (equilibrium.Type == EquilibriumType::Organic)
        equilibrium.Model = static_cast<OrganicModel>(fields.Integer());
    equilibrium.Name = CutText(fields.Text(), EquilibriumNameLength);
    equilibrium.Charge = fields.Integer();
    equilibrium.Composition = ReadComposition(fields);
    equilibrium.Davies = fields.Integer();
    equilibrium.LogK = fields.Double();
    equilibrium.Ref = ReadIndex(fields);
    if (equilibrium.Model == OrganicModel::Model6)
        equilibrium.Extra1 = fields.Double();
    if (equilibrium.Model == OrganicModel::Model6 || equilibrium.Model == OrganicModel::Model7)
        equilibrium.Extra2 = fields.Double();
    return equilibrium;
}

std::string ReadLiteratureRef(FieldReader& fields) {
    return fields.Text();
}

/// A parameter of the model files, with the values between which the models' equations hold.
struct ParameterField {
    double AcidParameters::*Value;
    double Least;
    double Most;
};

/// In the order of the files.
constexpr std::array<ParameterField, 13> ParameterFields{{
    {&AcidParameters::PkA, 0.01, 100}, // Model 7 divides by it
    {&AcidParameters::SpreadA, -100, 100},
    {&AcidParameters::PkB, -100, 100},
    {&AcidParameters::SpreadB, -100, 100},
    {&AcidParameters::BidentateFraction, 0, 1},
    {&AcidParameters::TridentateFraction, 0, 1},
    {&AcidParameters::SitesA, 1e-12, 1},
    {&AcidParameters::SitesB, 1e-12, 1},
    {&AcidParameters::ElectrostaticP, -1e6, 1e6},
    {&AcidParameters::Radius, 1e-12, 1e-3},
    {&AcidParameters::MolWeight, 1, 1e12},
    {&AcidParameters::DonnanChargeWeight, 0, 1e12},
    {&AcidParameters::MaxDonnanVolume, 1e-12, 1},
}};

/// Each record is a value and its description.
AcidParameters ReadAcid(FieldReader& fields, OrganicModel model, int& record) {
    AcidParameters acid;
    for (const ParameterField& field : ParameterFields) {
        if (field.Value == &AcidParameters::TridentateFraction && model == OrganicModel::Model5)
            continue;
        ++record;
        const double value = acid.*field.Value = fields.Double();
        fields.Text();
        if (value < field.Least || value > field.Most)
            throw FormatError("the value " + NumberWithLeadingZero(value) + " is out of range");
        if (acid.BidentateFraction + acid.TridentateFraction > 1)
            throw FormatError("the fractions of bidentate and tridentate sites add up to more than 1");
    }
    return acid;
}

PerAcid<AcidParameters> ReadModel(const DatabaseText& text, OrganicModel model) {
    return ReadFields(text, [&](FieldReader& fields, int& record) {
        constexpr int headerLines = 6;
        for (int line = 0; line < headerLines; ++line)
            fields.Line();
        PerAcid<AcidParameters> acids;
        for (const Acid acid : Acids)
            acids[acid] = ReadAcid(fields, model, record);
        return acids;
    });
}

} // namespace

Outcome<RecordTables> ParseRecordTables(const DatabaseTexts& texts) try {
    RecordTables tables;
    tables.Components = ReadRecords(texts[ComponentFile], ReadComponent);
    tables.Equilibria = ReadRecords(texts[EquilibriumFile], ReadEquilibrium);
    tables.LiteratureRefs = ReadRecords(texts[LiteratureFile], ReadLiteratureRef);
    if (const auto broken = FindBrokenRule(tables))
        return Failure{Located(texts[broken->File], broken->Record, broken->Reason)};
    return tables;
} catch (const FormatError& error) {
    return Failure{error.what()};
}

Outcome<HumicParameters> ParseModelParameters(const DatabaseTexts& texts) try {
    HumicParameters parameters;
    for (const OrganicModel model : HumicModels)
        parameters[HumicModelIndex(model)] = ReadModel(texts[ModelFile(model)], model);
    return parameters;
} catch (const FormatError& error) {
    return Failure{error.what()};
}

PartOfRecords ReadShippedRecordsInPart(const Path& programFolder) {
    PartOfRecords part;
    RecordTables& tables = part.Tables;
    const auto read = [&](DatabaseFile file, auto& table, auto readRecord) {
        const Path path = DatabaseFilePath(programFolder, file, Edition::Shipped);
        const auto bytes = ReadFileBytes(path);
        if (!bytes) {
            part.Problems.push_back("Can not open " + path.string() + "!" + Crlf + "(" + bytes.Reason() + ")");
            return false;
        }
        try {
            table = ReadRecords(DatabaseText{path, *bytes}, readRecord);
            return true;
        } catch (const FormatError& error) {
            part.Problems.push_back(error.what());
            return false;
        }
    };
    const bool hasComponents = read(ComponentFile, tables.Components, ReadComponent);
    const bool hasEquilibria = read(EquilibriumFile, tables.Equilibria, ReadEquilibrium);
    const bool hasReferences = read(LiteratureFile, tables.LiteratureRefs, ReadLiteratureRef);

    // Without their references the equilibria still keep the other rules.
    RecordTables checked = tables;
    if (!hasReferences)
        for (Equilibrium& equilibrium : checked.Equilibria)
            equilibrium.Ref = NoIndex;
    const auto broken = FindBrokenRule(checked);
    const auto breaks = [&](DatabaseFile file) { return broken && broken->File == file; };
    // A table that is missing breaks the rules too, which is no news.
    if (broken && (hasComponents || breaks(EquilibriumFile)) && (hasEquilibria || breaks(ComponentFile)))
        part.Problems.push_back(Located({DatabaseFilePath(programFolder, broken->File, Edition::Shipped), ""},
                                        broken->Record, broken->Reason));
    if (breaks(ComponentFile)) {
        tables.Components.clear();
        if (!tables.Equilibria.empty())
            part.Problems.push_back("Without the components, the equilibria can not be shown either.");
    }
    if (tables.Components.empty() || breaks(EquilibriumFile))
        tables.Equilibria.clear();
    return part;
}

std::string ReadVersionText(std::string_view fileText) {
    constexpr std::size_t labelLength = std::string_view("VERSION: ").size();
    for (FieldReader lines(fileText, FieldReader::Blanks::Separate); !lines.AtEnd();)
        if (const std::string_view line = lines.Line(); line.starts_with("VERSION"))
            return std::string(Trim(line.substr(std::min(labelLength, line.size()))));
    return {};
}

} // namespace varnel
