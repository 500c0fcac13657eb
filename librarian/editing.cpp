#include "librarian/editing.h"

#include "common/database/record_rules.h"
#include "common/text/number_text.h"
#include "common/text/strings.h"
#include "librarian/composition.h"
#include "main/data/input_file.h"

#include <algorithm>
#include <cmath>

namespace varnel {
namespace {

class Errors {
public:
    void AddIf(bool isWrong, std::string text) {
        if (isWrong)
            lines_.push_back(std::move(text));
    }
    void Add(const Status& status) { AddIf(!status, status.Reason()); }
    bool IsEmpty() const { return lines_.empty(); }

    template <typename T>
    Outcome<T> Or(T value) const {
        if (lines_.empty())
            return value;
        return Failure{Join(lines_, Crlf)};
    }

private:
    std::vector<std::string> lines_;
};

/// The files put texts between double quotes and on one line, without any escape.
void CheckStorable(std::string_view text, const std::string& what, Errors& errors) {
    errors.AddIf(std::ranges::any_of(text, [](unsigned char c) { return c == '"' || c < ' ' || c == 0x7F; }),
                 "The " + what + " can not contain double quotes or control characters.");
}

std::string StoredName(std::string_view typed, std::size_t length) {
    return std::string(Trim(CutText(Trim(typed), length)));
}

/// The number as it will be read back from the files; nothing when that is not finite.
std::optional<double> StoredNumber(const EnteredNumber& number) {
    if (!number)
        return std::nullopt;
    const auto stored = static_cast<double>(ReadNumber(CompactNumber(static_cast<double>(*number))));
    return std::isfinite(static_cast<double>(*number)) && std::isfinite(stored) ? std::optional(stored) : std::nullopt;
}

std::string KindText(ComponentType type) {
    constexpr std::array texts{"cation", "electron", "ligand", "adsorption site", "redox solid", "gas", "organic site"};
    return texts.at(static_cast<std::size_t>(type) - 1);
}

/// A shipped name stays taken after a renaming, as the changes file goes on using it.
bool IsNameTaken(const ManagedTables& tables, int row, const std::string& name) {
    for (int other = 0; other < std::ssize(tables.Components); ++other) {
        const ManagedComponent& component = tables.Components[other];
        if (other != row && (component.Current.Name == name || component.KeyName() == name))
            return true;
    }
    return false;
}

void CheckComponentName(const ManagedTables& tables, int row, const Component& component, Errors& errors) {
    const std::string& name = component.Name;
    if (name.empty()) {
        errors.Add(Failure{"You should supply a name for the " + KindText(component.Type) + "."});
        return;
    }
    CheckStorable(name, "name", errors);
    errors.AddIf(IsNameTaken(tables, row, name), "The name " + name + " belongs to another component.");
    errors.AddIf(!CanNameComponent(name),
                 "An input file could not hold this name. Avoid colons and the names of settings.");
}

void CheckCharge(const Component& component, Errors& errors) {
    const auto [type, charge] = std::pair(component.Type, component.Charge);
    const std::string subject = "The charge of the " + KindText(type);
    errors.AddIf(type == ComponentType::Cation && charge <= 0, subject + " must be positive.");
    errors.AddIf(type == ComponentType::Ligand && charge > 0, subject + " can not be positive.");
    errors.AddIf((type == ComponentType::RedoxSolid || type == ComponentType::Gas) && charge != 0,
                 subject + " must be zero.");
    errors.Add(CheckMagnitude(subject, charge, LargestCharge));
}

void CheckMolWeight(const Component& component, Errors& errors) {
    const bool isUsed = component.Type != ComponentType::Gas && component.Type != ComponentType::Electron;
    errors.AddIf(isUsed && component.MolWeight <= 0,
                 "The molecular weight of the " + KindText(component.Type) + " must be positive.");
    errors.Add(CheckMagnitude("The molecular weight", component.MolWeight, LargestMolWeight));
}

/// A new charge must not leave a solid or a gas charged.
void CheckDependentEquilibria(ManagedTables tables, int row, const Component& component, Errors& errors) {
    StoreComponent(tables, row, component);
    for (const ManagedEquilibrium& equilibrium : tables.Equilibria) {
        if (!equilibrium.On || !Needs(equilibrium.Current, row))
            continue;
        const Status usable = CheckReaction(tables, equilibrium.Current);
        errors.AddIf(!usable, "This charge does not suit " + equilibrium.Current.Name + ". " + usable.Reason() +
                                  " Switch that equilibrium off first.");
    }
}

template <typename Record>
int Store(std::vector<Managed<Record>>& table, int row, Record record) {
    if (row == NoIndex) {
        row = static_cast<int>(table.size());
        table.emplace_back();
    }
    table[row].Current = std::move(record);
    return row;
}

} // namespace

Outcome<Component> CheckComponent(const ManagedTables& tables, int row, const ComponentEntry& entry) {
    const bool isNew = row == NoIndex;
    Component component;
    component.Type = entry.Type;
    if (!isNew)
        component = tables.Components[row].Current;

    Errors errors;
    component.Name = StoredName(entry.Name, ComponentNameLength);
    CheckComponentName(tables, row, component, errors);
    if (isNew || tables.Components[row].IsAdded()) {
        errors.AddIf(!entry.Charge, "The charge must be a number.");
        if (entry.Charge) {
            component.Charge = NearestInteger(*entry.Charge);
            CheckCharge(component, errors);
        }
    }
    const std::optional<double> weight = StoredNumber(entry.MolWeight);
    errors.AddIf(!weight, "The molecular weight must be a number.");
    if (weight) {
        component.MolWeight = *weight;
        CheckMolWeight(component, errors);
    }
    if (errors.IsEmpty() && !isNew && component.Charge != tables.Components[row].Current.Charge)
        CheckDependentEquilibria(tables, row, component, errors);
    return errors.Or(component);
}

std::vector<std::string> SuggestionsFor(const Component& component) {
    std::vector<std::string> suggestions;
    if (component.Type == ComponentType::RedoxSolid && !component.Name.ends_with("(s)"))
        suggestions.emplace_back("It is suggested that the name ends with '(s)'");
    if (component.Type == ComponentType::Gas && !component.Name.ends_with("(g)"))
        suggestions.emplace_back("It is suggested that the name ends with '(g)'");
    if (component.Type == ComponentType::Gas && component.MolWeight > 0)
        suggestions.emplace_back("The molecular weight of the gas will not be used.");
    return suggestions;
}

int StoreComponent(ManagedTables& tables, int row, Component component) {
    const bool isRecharged = row != NoIndex && tables.Components[row].Current.Charge != component.Charge;
    row = Store(tables.Components, row, std::move(component));
    if (isRecharged)
        for (ManagedEquilibrium& equilibrium : tables.Equilibria)
            if (Needs(equilibrium.Current, row))
                UpdateChargeAndDavies(tables, equilibrium.Current);
    return row;
}

Outcome<Equilibrium> CheckEquilibrium(Equilibrium equilibrium, const EquilibriumEntry& entry) {
    Errors errors;
    equilibrium.Name = StoredName(entry.Name, EquilibriumNameLength);
    errors.AddIf(equilibrium.Name.empty(), "You should supply a name for the species/equilibrium.");
    CheckStorable(equilibrium.Name, "name", errors);
    const std::optional<double> logK = StoredNumber(entry.LogK);
    errors.AddIf(!logK, "The equilibrium constant (log K) must be a number.");
    equilibrium.LogK = logK.value_or(0);
    errors.Add(CheckMagnitude("The equilibrium constant (log K)", equilibrium.LogK, LargestLogK));
    equilibrium.Ref = entry.Ref;
    return errors.Or(std::move(equilibrium));
}

int StoreEquilibrium(ManagedTables& tables, int row, Equilibrium equilibrium) {
    return Store(tables.Equilibria, row, std::move(equilibrium));
}

Outcome<std::string> CheckLitRef(std::string_view text) {
    Errors errors;
    CheckStorable(Trim(text), "literature reference", errors);
    return errors.Or(std::string(Trim(text)));
}

} // namespace varnel
