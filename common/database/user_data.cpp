#include "common/database/user_data.h"

#include "common/database/database_files.h"
#include "common/platform/ini_file.h"
#include "common/text/field_reader.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace varnel {
namespace {

/// A numbered run of keys with its count: Compon1, Compon2, NumCompon.
struct KeyList {
    const char* Section;
    const char* Prefix;
    const char* CountKey;
    const char* Kind; ///< of the records, for messages

    std::string Key(int number) const { return Prefix + std::to_string(number); }
};

/// "Li",1
constexpr KeyList RemovedComponentKeys{"Remove", "Compon", "NumCompon", "component"};
/// "CaCO3",2
constexpr KeyList RemovedEquilibriumKeys{"Remove", "Equil", "NumEquil", "equilibrium"};
/// "Li",1,"Name=Lithium","MW=6.94"
constexpr KeyList ModifiedComponentKeys{"Modify", "Compon", "NumCompon", "component"};
/// "CaCO3",2,"Name=CaCO3","K=3.2","LR=2"
constexpr KeyList ModifiedEquilibriumKeys{"Modify", "Equil", "NumEquil", "equilibrium"};
/// 1,Name="Cs",Chrg=1,MW=132.9
constexpr KeyList AddedComponentKeys{"Add", "UserCompon", "NumCompon", "component"};
/// The text as it stands.
constexpr KeyList AddedLitRefKeys{"Add", "LitRef", "NumLitRef", "literature reference"};
/// 2,Name="CsCl",Chrg=0,2,1,"Cs",1,"Cl",2,-.1,3 ends in the Davies coefficient, log K and reference. A partner's number
/// and coefficient follow the type.
constexpr KeyList AddedEquilibriumKeys{"Add", "UserEquil", "NumEquil", "equilibrium"};

/// The file numbers the added components from here on, and the shipped ones from 1.
constexpr int FirstAddedComponentNumber = 100001;

/// A number at the start, after blanks, that is finite as a double, which the records hold. Behind it the text may go
/// on.
bool StartsWithFiniteNumber(std::string_view text) {
    return StartsWithNumber(text) && std::isfinite(static_cast<double>(ReadNumber(text)));
}

/// The fields of a value between two of its names, or before the first or after the last.
struct FieldRun {
    std::string_view Text;
    int Count = 0;
};

/// A field of a value, without the comma behind it.
struct Field {
    std::size_t Start = 0;
    std::size_t End = 0;
    bool Counts = true; ///< false for an empty field that moves no value

    std::string_view In(std::string_view value) const { return value.substr(Start, End - Start); }
};

/// Only a comma outside quotes ends a field, since a name may hold one ("a,b").
std::vector<Field> SplitFields(std::string_view value) {
    std::vector<Field> fields;
    for (std::size_t start = 0; start <= value.size();) {
        std::size_t end = start;
        for (bool inQuotes = false; end < value.size() && (inQuotes || value[end] != ','); ++end)
            inQuotes = inQuotes != (value[end] == '"');
        fields.push_back({start, end});
        start = end + 1;
    }
    return fields;
}

/// The value without one field and the comma that parts it from the others.
std::string WithoutField(std::string_view value, const Field& field) {
    if (field.End < value.size())
        return std::string(value.substr(0, field.Start)).append(value.substr(field.End + 1));
    return std::string(value.substr(0, field.Start == 0 ? 0 : field.Start - 1));
}

/// Splits a value at its names, which are the fields that hold double quotes, after at most `names` of them; the rest
/// of the value is the last run. A comma typed as a decimal sign ("-0,1") makes two fields of one number: every value
/// behind it moves on by one field and none of them need look wrong, so it shows only in the number of fields. A run's
/// text is as written, with the fields that do not count.
std::vector<FieldRun> RunsAroundNames(std::string_view value, const std::vector<Field>& fields, std::size_t names) {
    std::vector<FieldRun> runs(1);
    const Field* runStart = nullptr;
    for (const Field& field : fields) {
        if (Contains(field.In(value), "\"") && runs.size() <= names) {
            runs.emplace_back();
            runStart = nullptr;
            continue;
        }
        runStart = runStart != nullptr ? runStart : &field;
        runs.back().Text = value.substr(runStart->Start, field.End - runStart->Start);
        runs.back().Count += field.Counts ? 1 : 0;
    }
    return runs;
}

/// Walks through a value from marker to marker. Behind a marker that is missing, texts are empty and numbers 0. A
/// number that is not there, or not plain, is noted with what it should have been.
class ValueCursor {
public:
    static constexpr std::string_view FieldEnds = ",\"";
    static constexpr std::string_view QuoteEnds = "\"";

    struct NotNumber {
        std::string What;
        std::string Text;
        std::string Problem; ///< "is not a number", ...
        std::string ReadAs;  ///< empty when the text holds no number, which reads as 0

        bool operator==(const NotNumber&) const = default;
    };

    explicit ValueCursor(std::string_view value) : rest_(value) {}

    /// The text up to the next marker, which is passed.
    std::string_view Until(std::string_view marker) {
        const std::string_view text = rest_.substr(0, rest_.find(marker));
        rest_.remove_prefix(std::min(rest_.size(), text.size() + marker.size()));
        return text;
    }
    ValueCursor& After(std::string_view marker) {
        Until(marker);
        return *this;
    }

    std::string_view QuotedText() { return After("\"").Until("\""); }
    /// A number's field ends at any of `ends`; inside quotes, a comma belongs to it: "K=1,5".
    int Integer(std::string_view what, std::string_view ends = FieldEnds) {
        return NearestInteger(Read(what, true, ends));
    }
    long double Number(std::string_view what, std::string_view ends = FieldEnds) { return Read(what, false, ends); }
    bool HasQuote() const { return Contains(rest_, "\""); }
    std::string_view Rest() const { return rest_; }
    /// The text of the field that the next number is read from.
    std::string_view NextField(std::string_view ends = FieldEnds) const {
        return rest_.substr(0, rest_.find_first_of(ends));
    }
    const std::vector<NotNumber>& NotNumbers() const { return notNumbers_; }
    void Note(NotNumber notNumber) { notNumbers_.push_back(std::move(notNumber)); }

    /// Notes a run of fields that holds more or fewer than its record has there.
    void CountFields(std::string_view what, const FieldRun& run, int expected) {
        if (run.Count != expected)
            notNumbers_.push_back({"fields for the " + std::string(what), std::string(run.Text),
                                   "are " + std::to_string(run.Count) + ", not " + std::to_string(expected), ""});
    }

private:
    /// 0 when the text is no number; so is a count that overflows, which would otherwise announce entries that are
    /// not there. A number with more after it ("5abc", "1,5") reads as that number, and an integer field as the
    /// nearest integer; both are noted, since a save would otherwise keep what was read in place of what was meant.
    long double Read(std::string_view what, bool integer, std::string_view ends) {
        const std::string field(NextField(ends));
        if (!StartsWithFiniteNumber(rest_)) {
            notNumbers_.push_back({std::string(what), field, "is not a number", ""});
            return 0;
        }
        const long double number = ReadNumber(rest_);
        const long double read =
            integer && std::fabs(number) <= std::numeric_limits<int>::max() ? NearestInteger(number) : number;
        if (HasTextAfterNumber(field))
            notNumbers_.push_back({std::string(what), field, "is not a plain number", NumberWithLeadingZero(read)});
        else if (read != number)
            notNumbers_.push_back({std::string(what), field, "is not a whole number", NumberWithLeadingZero(read)});
        return number;
    }

    std::string_view rest_;
    std::vector<NotNumber> notNumbers_;
};

/// "is not a number: "abc"", or "is not a plain number: "5abc", read as 5".
std::string Complaint(const ValueCursor::NotNumber& notNumber) {
    return notNumber.Problem + ": " + Quoted(notNumber.Text) +
           (notNumber.ReadAs.empty() ? "" : ", read as " + notNumber.ReadAs);
}

/// IniFile drops a value's outer quotes, so the name may lack its opening one.
template <typename RecordType>
RecordKey<RecordType> ReadKey(ValueCursor& value) {
    const std::string name(Trim(value.Until("\","), "\""));
    return {name, static_cast<RecordType>(value.Integer("type"))};
}

ComponentChange ReadComponentChange(ValueCursor& value) {
    return {.Key = ReadKey<ComponentType>(value),
            .Name = CutText(value.After("=").Until("\""), ComponentNameLength),
            .MolWeight = static_cast<double>(value.After("=").Number("molecular weight", ValueCursor::QuoteEnds))};
}

EquilibriumChange ReadEquilibriumChange(ValueCursor& value) {
    return {.Key = ReadKey<EquilibriumType>(value),
            .Name = CutText(value.After("=").Until("\""), EquilibriumNameLength),
            .LogK = static_cast<double>(value.After("=").Number("log K", ValueCursor::QuoteEnds)),
            .Ref = value.After("=").Integer("literature reference", ValueCursor::QuoteEnds) - 1};
}

/// The fields before its name and those after it. A record without a name in quotes is not counted: every value behind
/// the missing name reads as no number, and is named so.
constexpr std::size_t RunsOfANamedRecord = 2;

/// The fields of a value, and which of them count. An empty field holds no value, and where the record reads the same
/// without it, with the same complaints, as after a comma behind the last field or a second one before the name, it
/// has moved none either: it does not count, since the record is read right. Where it is read as a value, or moves
/// one, it counts. Each is judged alone, so that one which moves a value leaves the harmless ones uncounted.
template <typename Record>
std::vector<Field> CountedFields(std::string_view value, const Record& read, const ValueCursor& reader,
                                 Record (*readValues)(ValueCursor&)) {
    std::vector<Field> fields = SplitFields(value);
    for (Field& field : fields) {
        if (!Trim(field.In(value)).empty())
            continue;
        const std::string without = WithoutField(value, field);
        ValueCursor again(without); // NOLINT(misc-const-correctness): readValues moves it on
        field.Counts = !(readValues(again) == read && again.NotNumbers() == reader.NotNumbers());
    }
    return fields;
}

Component ReadComponentValues(ValueCursor& value) {
    return {.Type = static_cast<ComponentType>(value.Integer("type")),
            .Name = CutText(value.QuotedText(), ComponentNameLength),
            .Charge = value.After("=").Integer("charge"),
            .MolWeight = static_cast<double>(value.After("=").Number("molecular weight"))};
}

Component ReadAddedComponent(ValueCursor& value) {
    const std::string text(value.Rest());
    Component added = ReadComponentValues(value);
    const auto runs = RunsAroundNames(text, CountedFields(text, added, value, ReadComponentValues), 1);
    if (runs.size() == RunsOfANamedRecord) {
        value.CountFields("type", runs.front(), 1);
        value.CountFields("charge and molecular weight", runs.back(), 2);
    }
    return added;
}

std::string ReadAddedLitRef(ValueCursor& value) {
    return std::string(value.Until("\n"));
}

/// Around its names an equilibrium holds the type (with a partner and its coefficient), then the charge, the number of
/// components and the first coefficient, then a coefficient before each further name, and after the last name the
/// Davies coefficient, log K and reference.
void CountEquilibriumFields(ValueCursor& value, const std::vector<FieldRun>& runs, bool hasPartner) {
    if (runs.size() < RunsOfANamedRecord)
        return;
    if (hasPartner)
        value.CountFields("type, corresponding component and its coefficient", runs.front(), 3);
    else
        value.CountFields("type", runs.front(), 1);
    if (runs.size() == RunsOfANamedRecord) {
        value.CountFields("charge, number of components, Davies coefficient, log K and reference", runs.back(), 5);
        return;
    }
    value.CountFields("charge, number of components and first coefficient", runs[1], 3);
    for (std::size_t term = 2; term + 1 < runs.size(); ++term)
        value.CountFields("coefficient of a component", runs[term], 1);
    value.CountFields("Davies coefficient, log K and reference", runs.back(), 3);
}

AddedEquilibrium ReadEquilibriumValues(ValueCursor& value) {
    AddedEquilibrium added{.Type = static_cast<EquilibriumType>(value.Integer("type"))};
    if (HasPartner(added.Type)) {
        const int number = value.After(",").Integer("corresponding component");
        added.Partner.Added = number >= FirstAddedComponentNumber;
        added.Partner.Index = number - (added.Partner.Added ? FirstAddedComponentNumber : 1);
        added.StoichCf = static_cast<double>(value.After(",").Number("coefficient of the corresponding component"));
    }
    added.Name = CutText(value.QuotedText(), EquilibriumNameLength);
    added.Charge = value.After("=").Integer("charge");
    // The terms are found by their quotes. A count that differs from them means a term left out, or one too many, and
    // which of them the user meant can not be told.
    const std::string countText(value.After(",").NextField());
    const int count = value.Integer("number of components");
    while (value.HasQuote()) {
        const int coefficient = value.After(",").Integer("coefficient of a component");
        added.Composition.push_back({std::string(value.QuotedText()), coefficient});
    }
    if (const auto given = std::ssize(added.Composition); StartsWithFiniteNumber(countText) && count != given)
        value.Note({"number of components", countText, "is not the " + std::to_string(given) + " given", ""});
    added.Davies = value.After(",").Integer("Davies coefficient");
    added.LogK = static_cast<double>(value.After(",").Number("log K"));
    added.Ref = value.After(",").Integer("literature reference") - 1;
    return added;
}

AddedEquilibrium ReadAddedEquilibrium(ValueCursor& value) {
    const std::string text(value.Rest());
    AddedEquilibrium added = ReadEquilibriumValues(value);
    const auto fields = CountedFields(text, added, value, ReadEquilibriumValues);
    CountEquilibriumFields(value, RunsAroundNames(text, fields, std::string_view::npos), HasPartner(added.Type));
    return added;
}

std::string NameOf(const RecordKey<ComponentType>& key) {
    return key.Name;
}
std::string NameOf(const RecordKey<EquilibriumType>& key) {
    return key.Name;
}
std::string NameOf(const ComponentChange& change) {
    return change.Key.Name;
}
std::string NameOf(const EquilibriumChange& change) {
    return change.Key.Name;
}
std::string NameOf(const Component& component) {
    return component.Name;
}
std::string NameOf(const AddedEquilibrium& equilibrium) {
    return equilibrium.Name;
}
std::string NameOf(const std::string&) {
    return {};
}

template <typename Item>
std::vector<Item> ReadList(const IniFile& file, const KeyList& list, Item (*readItem)(ValueCursor&),
                           std::vector<std::string>& notNumbers) {
    const std::string countValue = file.Get(list.Section, list.CountKey).value_or("0");
    ValueCursor countText(countValue);
    const int count = countText.Integer("count");
    for (const auto& notNumber : countText.NotNumbers())
        notNumbers.push_back(std::string(list.CountKey) + " in [" + list.Section + "] " + Complaint(notNumber) + ".");
    std::vector<Item> items;
    for (int number = 1; number <= count; ++number) {
        const auto text = file.Get(list.Section, list.Key(number));
        if (!text)
            throw FormatError("the entry " + list.Key(number) + " is missing from [" + list.Section + "]");
        ValueCursor value(*text); // NOLINT(misc-const-correctness): readItem moves it on
        items.push_back(readItem(value));
        const std::string name = NameOf(items.back());
        const std::string record = list.Kind + (name.empty() ? "" : " " + name);
        for (const auto& notNumber : value.NotNumbers())
            notNumbers.push_back("The " + notNumber.What + " of " + record + " " + Complaint(notNumber) + " (" +
                                 list.Key(number) + " in [" + list.Section + "]).");
    }
    return items;
}

template <typename RecordType>
std::string ValueText(const RecordKey<RecordType>& key) {
    return TextField(key.Name) + "," + std::to_string(static_cast<int>(key.Type));
}

std::string ValueText(const ComponentChange& change) {
    return Join(
        {ValueText(change.Key), TextField("Name=" + change.Name), TextField("MW=" + CompactNumber(change.MolWeight))},
        ",");
}

std::string ValueText(const EquilibriumChange& change) {
    return Join({ValueText(change.Key), TextField("Name=" + change.Name), TextField("K=" + CompactNumber(change.LogK)),
                 TextField("LR=" + std::to_string(change.Ref + 1))},
                ",");
}

std::string NameAndCharge(const auto& record) {
    return "Name=" + TextField(record.Name) + ",Chrg=" + std::to_string(record.Charge);
}

std::string ValueText(const Component& added) {
    return std::to_string(static_cast<int>(added.Type)) + "," + NameAndCharge(added) +
           ",MW=" + CompactNumber(added.MolWeight);
}

std::string ValueText(const std::string& reference) {
    return reference;
}

std::string ValueText(const AddedEquilibrium& added) {
    std::string text = std::to_string(static_cast<int>(added.Type));
    if (HasPartner(added.Type))
        text += "," + std::to_string(added.Partner.Index + (added.Partner.Added ? FirstAddedComponentNumber : 1)) +
                "," + CompactNumber(added.StoichCf);
    text += "," + NameAndCharge(added) + "," + std::to_string(added.Composition.size());
    for (const NamedTerm& term : added.Composition)
        text += "," + std::to_string(term.Coefficient) + "," + TextField(term.Component);
    return Join({text, std::to_string(added.Davies), CompactNumber(added.LogK), std::to_string(added.Ref + 1)}, ",");
}

template <typename Item>
void WriteList(IniFile& file, const KeyList& list, const std::vector<Item>& items) {
    int count = 0;
    for (const Item& item : items)
        file.Set(list.Section, list.Key(++count), ValueText(item));
    if (count > 0)
        file.Set(list.Section, list.CountKey, std::to_string(count));
}

} // namespace

Path UserDataFile(const Path& dataFolder) {
    return FindFileIgnoringCase(dataFolder, "UserData.ini");
}

Outcome<UserData> ParseUserData(std::string_view text) try {
    const IniFile file(text);
    UserData data;
    std::vector<std::string>& notNumbers = data.NotNumbers;
    data.RemovedComponents = ReadList(file, RemovedComponentKeys, ReadKey<ComponentType>, notNumbers);
    data.RemovedEquilibria = ReadList(file, RemovedEquilibriumKeys, ReadKey<EquilibriumType>, notNumbers);
    data.ModifiedComponents = ReadList(file, ModifiedComponentKeys, ReadComponentChange, notNumbers);
    data.ModifiedEquilibria = ReadList(file, ModifiedEquilibriumKeys, ReadEquilibriumChange, notNumbers);
    data.AddedComponents = ReadList(file, AddedComponentKeys, ReadAddedComponent, notNumbers);
    data.AddedLitRefs = ReadList(file, AddedLitRefKeys, ReadAddedLitRef, notNumbers);
    data.AddedEquilibria = ReadList(file, AddedEquilibriumKeys, ReadAddedEquilibrium, notNumbers);
    return data;
} catch (const FormatError& error) {
    return Failure{error.what()};
}

Outcome<UserData> ReadUserData(const Path& dataFolder) {
    const Path path = UserDataFile(dataFolder);
    const auto text = ReadTextFile(path);
    // Librarian deletes the file when the last change is taken back, also while another program starts.
    if (!text && !FileExists(path))
        return UserData();
    auto data = text ? ParseUserData(*text) : text.Error();
    if (!data)
        return Failure{path.string() + ": " + data.Reason() + "."};
    return data;
}

std::string FormatUserData(const UserData& data) {
    IniFile file;
    WriteList(file, RemovedComponentKeys, data.RemovedComponents);
    WriteList(file, RemovedEquilibriumKeys, data.RemovedEquilibria);
    WriteList(file, ModifiedComponentKeys, data.ModifiedComponents);
    WriteList(file, ModifiedEquilibriumKeys, data.ModifiedEquilibria);
    WriteList(file, AddedComponentKeys, data.AddedComponents);
    WriteList(file, AddedLitRefKeys, data.AddedLitRefs);
    WriteList(file, AddedEquilibriumKeys, data.AddedEquilibria);
    return file.Text();
}

Status WriteUserData(const Path& dataFolder, const UserData& data) {
    const Path path = UserDataFile(dataFolder);
    const std::string text = FormatUserData(data);
    return text.empty() ? RemoveFile(path) : WriteFileSafely(path, text);
}

std::vector<std::string> FindUnmatchedKeys(const UserData& data, const RecordTables& shipped) {
    std::vector<std::string> unmatched;
    const auto check = [&](const auto& key, const auto& records, const char* complaint) {
        if (std::ranges::none_of(records, [&](const auto& record) { return key.Matches(record); }))
            unmatched.push_back(complaint + key.Name);
    };
    for (const ComponentKey& key : data.RemovedComponents)
        check(key, shipped.Components, "Not found 1: component ");
    for (const EquilibriumKey& key : data.RemovedEquilibria)
        check(key, shipped.Equilibria, "Not found 1: equilibrium ");
    for (const ComponentChange& change : data.ModifiedComponents)
        check(change.Key, shipped.Components, "Not found 2: component ");
    for (const EquilibriumChange& change : data.ModifiedEquilibria)
        check(change.Key, shipped.Equilibria, "Not found 2: equilibrium ");
    return unmatched;
}

} // namespace varnel
