#pragma once

#include "common/database/records.h"
#include "common/platform/files.h"

#include <type_traits>

// UserData.ini: everything by which the user's database differs from the shipped one. Librarian writes it; Librarian
// and Bindery read it. A reference is an index into the shipped references followed by the added ones, or NoIndex.

namespace varnel {

/// Names a shipped record by its shipped name, whatever the user calls it. A site of a humic model may carry its model
/// too ("FA7; Model 7").
template <typename RecordType>
struct RecordKey {
    std::string Name;
    RecordType Type{};

    bool Matches(const auto& record) const {
        if constexpr (std::is_same_v<RecordType, ComponentType>)
            return record.Type == Type && NamesComponent(Name, record);
        else
            return record.Type == Type && record.Name == Name;
    }
    bool operator==(const RecordKey&) const = default;
};
using ComponentKey = RecordKey<ComponentType>;
using EquilibriumKey = RecordKey<EquilibriumType>;

/// A change holds all its values, also those that are as shipped.
struct ComponentChange {
    ComponentKey Key;
    std::string Name;
    double MolWeight = 0;

    bool operator==(const ComponentChange&) const = default;
};

struct EquilibriumChange {
    EquilibriumKey Key;
    std::string Name;
    double LogK = 0;
    int Ref = NoIndex;

    bool operator==(const EquilibriumChange&) const = default;
};

/// A row of the shipped or of the added components.
struct ComponentRow {
    bool Added = false;
    int Index = NoIndex;

    bool operator==(const ComponentRow&) const = default;
};

struct NamedTerm {
    std::string Component; ///< a shipped name or, failing that, the name of an added component
    int Coefficient = 0;

    bool operator==(const NamedTerm&) const = default;
};

struct AddedEquilibrium {
    EquilibriumType Type = EquilibriumType::Complex;
    std::string Name;
    int Charge = 0;
    std::vector<NamedTerm> Composition; ///< in the user's order; the terms of a repeated component add up
    int Davies = 0;
    double LogK = 0;
    int Ref = NoIndex;
    ComponentRow Partner; ///< of a redox couple or gas equilibrium
    double StoichCf = 0;  ///< the partner's coefficient

    bool operator==(const AddedEquilibrium&) const = default;
};

struct UserData {
    std::vector<ComponentKey> RemovedComponents;
    std::vector<EquilibriumKey> RemovedEquilibria;
    std::vector<ComponentChange> ModifiedComponents;
    std::vector<EquilibriumChange> ModifiedEquilibria; ///< each applies to every record that its key matches
    std::vector<Component> AddedComponents;
    std::vector<std::string> AddedLitRefs;
    std::vector<AddedEquilibrium> AddedEquilibria;
    /// A line for each value that should be a number and is none, which names its record. Such a value reads as 0.
    /// A line too for one with more after its number ("5abc", "1,5"), or a fraction in an integer field, which reads
    /// as the number it starts with, an integer field's to the nearest integer; the line says what it was read as.
    /// A line too for an added record with more or fewer fields between its names than it has there, as a comma
    /// typed for a decimal point makes, since every value behind it is then read from the wrong field.
    std::vector<std::string> NotNumbers;

    bool operator==(const UserData&) const = default;
};

/// The file in the Data folder, whatever the case of its name there.
Path UserDataFile(const Path& dataFolder);

/// Values are read as far as their markers allow, so types, rows and references can be out of range. The only failure
/// is a count that announces an entry which is not there; values that are no plain number are listed in NotNumbers.
Outcome<UserData> ParseUserData(std::string_view text);
/// A missing file holds no changes. This takes no lock, since the file is replaced in one step.
Outcome<UserData> ReadUserData(const Path& dataFolder);

/// Empty when there are no changes.
std::string FormatUserData(const UserData& data);
/// Replaces the file, or removes it when there are no changes. This takes no lock either.
Status WriteUserData(const Path& dataFolder, const UserData& data);

/// "Not found 1: component <name>" for each removal, and "Not found 2: ..." for each change, that matches no record.
std::vector<std::string> FindUnmatchedKeys(const UserData& data, const RecordTables& shipped);

} // namespace varnel
