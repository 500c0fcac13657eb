#include "common/text/field_reader.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "main/results/output_file.h"

#include <algorithm>
#include <limits>

// No table is sized by a count from the file: rows are added as they are read, so a false count only runs into the
// end of the text.

namespace varnel {
namespace {

/// Whatever depends on it is shown as an empty cell.
constexpr double NotKnown = std::numeric_limits<double>::quiet_NaN();
constexpr SpeciesType LastSpeciesType = TypeOf({OrganicModel::Model7, Humic, SiteLoad::MetalHydroxide, 3});

int ReadInRange(FieldReader& in, long first, long last, std::string_view what) {
    const int number = in.Integer();
    if (number < first || number > last)
        throw FormatError(std::to_string(number) + " is not a valid " + std::string(what));
    return number;
}

/// The file counts from 1.
int ReadIndex(FieldReader& in, long count, std::string_view what) {
    return ReadInRange(in, 1, count, what) - 1;
}

/// A coefficient and one of `count` indexes.
Term ReadTerm(FieldReader& in, long count, std::string_view what) {
    const int coefficient = in.Integer();
    return {ReadIndex(in, count, what), coefficient};
}

/// A file may list the terms in any order, but each component only once.
void AddTerm(Stoichiometry& terms, const Term& term) {
    if (term.Coefficient == 0)
        return;
    const auto place = std::ranges::lower_bound(terms, term.Component, {}, &Term::Component);
    if (place != terms.end() && place->Component == term.Component)
        throw FormatError("a formula lists a component twice");
    terms.insert(place, term);
}

class OutputFileReader {
public:
    /// `in` stands after the three lines of the heading.
    OutputFileReader(FieldReader in, int version, const Database& database)
        : in_(in), version_(version), database_(database) {}

    ResultSet Read() && {
        ReadRows(result_.Components, &OutputFileReader::ReadComponent);
        if (result_.Components.empty())
            throw FormatError("the file holds no components");
        speciesCount_ = in_.Integer();
        while (std::ssize(result_.Species) < speciesCount_)
            result_.Species.push_back(ReadSpecies());
        ReadLiterature();
        ReadRows(result_.InputValues, &OutputFileReader::ReadInputValue);
        ReadGeneral();
        ReadConditions();
        ReadRows(result_.GasLigands, &OutputFileReader::ReadGasLigand);
        if (version_ >= 2)
            ReadDatabaseComponents();
        ParseSolidFormulas();
        for (ResultComponent& component : result_.Components)
            component.MolWeight =
                MolWeightOf(component.Type == ComponentType::Gas ? component.DisplayName : component.Name);
        return std::move(result_);
    }

private:
    /// A count of 0 or less means no rows.
    template <typename Row>
    void ReadRows(std::vector<Row>& rows, Row (OutputFileReader::*readRow)()) {
        for (int count = in_.Integer(); count > 0; --count)
            rows.push_back((this->*readRow)());
    }

    // No calculation comes near these lengths. Far longer texts would stall the windows and the printing.
    std::string ReadName() { return CutText(in_.Text(), 1024); }
    std::string ReadProse() { return CutText(in_.Text(), 32'768); }

    bool ReadSwitch() { return in_.Integer() != 0; }
    /// Any number will do: an unknown reference has an empty text.
    int ReadReference() { return std::max(in_.Integer(), 0) - 1; }

    template <typename Code>
    Code ReadCode(Code first, Code last, std::string_view what) {
        return Code{ReadInRange(in_, static_cast<int>(first), static_cast<int>(last), what)};
    }

    ComponentType ReadComponentType() {
        return ReadCode(ComponentType::Cation, ComponentType::OrganicSite, "component type");
    }

    InputType ReadInputType() {
        return ReadCode(InputType::NotSpecified, InputType::ChainMemberConcentration, "input type");
    }

    ResultComponent ReadComponent() {
        ResultComponent c;
        c.Name = ReadName();
        c.DisplayName = ReadName();
        if (version_ >= 2)
            c.Charge = in_.Integer();
        c.Type = ReadComponentType();
        c.InputValue = in_.Number();
        c.InputType = ReadInputType();
        for (long double* amount :
             {&c.GivenTotal, &c.FreeConc, &c.Dissolved, &c.Adsorbed, &c.Solid, &c.Donnan[Fulvic],
              &c.OrganicPart[Fulvic], &c.Donnan[Humic], &c.OrganicPart[Humic], &c.OrganicTotal, &c.CalcTotal})
            *amount = in_.Number();
        return c;
    }

    ResultSpecies ReadSpecies() {
        const long components = std::ssize(result_.Components);
        ResultSpecies s;
        s.Name = ReadName();
        const int termCount = ReadInRange(in_, 0, components, "number of components in a species");
        s.Type = ReadCode(SpeciesType::Free, LastSpeciesType, "species type");
        s.Charge = in_.Integer();
        for (int i = 0; i < termCount; ++i)
            AddTerm(s.Terms, ReadTerm(in_, components, "component number"));
        s.DbDavies = in_.Integer();
        s.LogK = in_.Number();
        s.LitRef = ReadReference();
        s.Conc = in_.Number();
        s.DonnanConc = {in_.Number(), in_.Number()};
        s.OrgLink1 = ReadInRange(in_, 0, speciesCount_, "species number") - 1;
        s.CondLogK = in_.Number();
        s.DbLogK = in_.Number();
        s.Activity = in_.Number();
        const int partner = version_ >= 2 ? ReadInRange(in_, -speciesCount_, components, "partner of a species") : 0;
        s.PartnerComponent = partner > 0 ? partner - 1 : NoIndex;
        s.PartnerSpecies = partner < 0 ? -partner - 1 : NoIndex;
        return s;
    }

    void ReadLiterature() {
        result_.LiteratureCount = std::max(in_.Integer(), static_cast<int>(database_.LiteratureRefs.size()));
        for (int count = in_.Integer(); count > 0; --count) {
            const int ref = ReadIndex(in_, result_.LiteratureCount, "reference number");
            result_.Literature[ref] = ReadProse();
        }
    }

    // Between braces, the fields are read from left to right.

    ResultInputValue ReadInputValue() {
        return {ReadName(), ReadComponentType(), in_.Double(), in_.Double(), ReadInputType()};
    }

    ResultGasLigand ReadGasLigand() {
        return {ReadName(), in_.Double(), in_.Double(), in_.Double(), in_.Double(), ReadProse()};
    }

    ResultDatabaseComponent ReadDatabaseComponent() { return {ReadName(), in_.Integer(), ReadComponentType()}; }

    ResultSaturationSolid ReadSaturationSolid() {
        ResultSaturationSolid solid{ReadName(), in_.Double(), in_.Double(), in_.Double(), ReadProse()};
        if (version_ >= 3)
            solidFormulas_.push_back(in_.Text());
        return solid;
    }

    void ReadGeneral() {
        ResultGeneral& general = result_.General;
        general.Iterations = in_.Integer();
        for (double* value : {&general.CationCharge, &general.AnionCharge, &general.Acids[Fulvic].DonnanVolume,
                              &general.Acids[Humic].DonnanVolume, &general.SolutionVolume, &general.DaviesF})
            *value = in_.Double();
    }

    void ReadConditions() {
        ResultInput& input = result_.Input;
        input.Description = ReadProse();
        input.IonicStrengthFixed = ReadSwitch();
        if (input.IonicStrengthFixed)
            input.FixedIonicStrength = in_.Number();
        input.CalculatedIonicStrength = in_.Number();
        input.Criterion = in_.Double();
        input.AdsorptionIncluded = ReadSwitch();
        input.PrecipitationIncluded = ReadSwitch();
        if (!input.PrecipitationIncluded)
            ReadRows(result_.SaturationSolids, &OutputFileReader::ReadSaturationSolid);
        input.RedoxIncluded = ReadSwitch();
        input.ProtonTotalGiven = ReadSwitch();
        input.OrganicIncluded = ReadSwitch();
        if (input.OrganicIncluded)
            input.OrganicModel = OrganicModel{in_.Integer()};
        if (input.ModelInUse() == OrganicModel::CabanissShuman)
            ReadCabanissShuman();
        else if (IsHumicModel(input.ModelInUse()))
            ReadHumicModel();
    }

    void ReadCabanissShuman() {
        ResultInput& input = result_.Input;
        input.FirstCsComponent = ReadInRange(in_, 0, std::numeric_limits<int>::max(), "component number") - 1;
        input.CsParameters = {in_.Double(), in_.Double(), in_.Double()};
        input.Extrapolate = ReadSwitch();
        input.CitationRef = {ReadReference(), ReadReference()};
        input.ExtrapolationInfo = ReadProse();
    }

    void ReadHumicModel() {
        auto& [fulvic, humic] = result_.General.Acids;
        for (double* value : {&fulvic.AcidAmount, &humic.AcidAmount, &fulvic.HumicCharge, &fulvic.DonnanFactor,
                              &humic.HumicCharge, &humic.DonnanFactor})
            *value = in_.Double();
        result_.Input.CitationRef[0] = ReadReference();

        // The file holds the acids in g/L, not the DOC in mg/L that they were made from.
        const double acids = fulvic.AcidAmount + humic.AcidAmount;
        result_.Input.HumicInputs[HumicModelIndex(result_.Input.OrganicModel)] = {
            .DocConcentration = 1000 * acids, .FractionFulvic = acids > 0 ? fulvic.AcidAmount / acids : NotKnown};
    }

    void ReadDatabaseComponents() {
        ReadRows(result_.DatabaseComponents, &OutputFileReader::ReadDatabaseComponent);
        for (int component = 0; component < std::ssize(result_.DatabaseComponents); ++component)
            for (int count = in_.Integer(); count > 0; --count) {
                const auto [species, coefficient] = ReadTerm(in_, speciesCount_, "species number");
                AddTerm(result_.Species[species].DatabaseTerms, {component, coefficient});
            }
    }

    /// The formulas name the database components, which come later in the file.
    void ParseSolidFormulas() {
        for (std::size_t i = 0; i < solidFormulas_.size(); ++i)
            for (FieldReader pairs(solidFormulas_[i], FieldReader::Blanks::BelongToField); !pairs.AtEnd();)
                AddTerm(result_.SaturationSolids[i].DatabaseTerms,
                        ReadTerm(pairs, std::ssize(result_.DatabaseComponents), "component number"));
    }

    /// The weight that the result was made with where the file has it, else that of this user's database.
    double MolWeightOf(const std::string& name) const {
        const auto given = std::ranges::find(result_.InputValues, name, &ResultInputValue::Name);
        if (given != result_.InputValues.end())
            return given->MolWeight;
        const int known = database_.FindComponent(name);
        return known == NoIndex ? NotKnown : database_.Components[known].MolWeight;
    }

    FieldReader in_;
    int version_;
    const Database& database_;
    ResultSet result_;
    int speciesCount_ = 0;
    std::vector<std::string> solidFormulas_;
};

int ReadVersion(FieldReader& in) {
    in.Line();
    in.Line();
    const std::string_view line = in.Line();
    const std::size_t colon = line.find(':');
    return colon == std::string_view::npos ? 0 : ReadInteger(line.substr(colon + 1));
}

Message TooNewMessage(int version) {
    return {MessageIcon::Error, "Error",
            "Version of output file is" + SpacedNumber(version) +
                ". This version of the program reads output files up to version " + std::to_string(OutputFileVersion) +
                ". Please update the program."};
}

enum class ReadError { Unreadable = 1, Damaged = 2 };

Message ReadErrorMessage(const Path& path, ReadError error, const std::string& description) {
    return {MessageIcon::Error, "Error occurred",
            Join({"An error occurred when reading file", path.string() + ".",
                  "Error number:" + SpacedNumber(static_cast<int>(error)), "Error description: " + description, "",
                  "Please contact the author (see main menu: Help - Contact) and provide this information."},
                 Crlf)};
}

} // namespace

Outcome<SharedResult, Message> ParseOutputFile(std::string_view text, const Path& path, const Database& database) {
    try {
        FieldReader in(text, FieldReader::Blanks::BelongToField);
        const int version = ReadVersion(in);
        if (version > OutputFileVersion)
            return TooNewMessage(version);
        return std::make_shared<const ResultSet>(OutputFileReader(in, version, database).Read());
    } catch (const FormatError& error) {
        return ReadErrorMessage(path, ReadError::Damaged, error.what());
    }
}

Outcome<SharedResult, Message> ReadOutputFile(const Path& path, const Database& database) {
    const auto text = ReadTextFile(path);
    if (!text)
        return ReadErrorMessage(path, ReadError::Unreadable, text.Reason());
    return ParseOutputFile(*text, path, database);
}

} // namespace varnel
