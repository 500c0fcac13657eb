#pragma once

#include "common/text/message.h"
#include "main/data/current_input.h"

#include <optional>

// The .inp file: three lines that name the format and the program, then "key: value" lines in any order.

namespace varnel {

inline constexpr std::size_t DescriptionLength = 1024;

enum class InputFileCode {
    None = 0,
    Unreadable = 1,
    SitesNotTheProduct = 32748, ///< Cabaniss & Shuman: kept as given
    SitesNotGiven = 32749,      ///< Cabaniss & Shuman: taken as the product of C and sites per mg C
    NotAPlainNumber = 32750,    ///< text after the number, or a fraction for an integer; read as before
    TooLarge = 32751,           ///< beyond what the field holds
    NotANumber = 32752,         ///< the value reads as 0
    ExtrapolationNote = 32753,  ///< not an error
    UnknownSolid = 32754,
    ValueWithoutType = 32755,
    LineWithoutColon = 32756,
    UnknownKey = 32757,
    UnknownValueType = 32758,
    CriterionBelowOne = 32759,
    BadIonicStrength = 32760,
    BadRedox = 32761,
    BadPrecipitation = 32762,
    BadAdsorption = 32763,
    UnknownVersionCode = 32764,
    UnknownVersionDescription = 32765,
    NotAnInputFile = 32766,
};

struct InputFileReport {
    InputFileCode Code = InputFileCode::None; ///< of the last problem
    std::string Text;                         ///< of all problems
    bool HasErrors = false;                   ///< there is more to report than the note on extrapolation
    bool Stopped = false;                     ///< the file was not read to its end
    std::vector<InputFileCode> Codes;         ///< of all problems, in the order found
};

struct ParsedInput {
    InputDataSet Input; ///< the program defaults, with whatever was read over them
    InputFileReport Report;
};

ParsedInput ParseInput(const Database& database, std::string_view text);
/// Replaces the current input, also when the reading stops; it then belongs to no file, so that Save cannot overwrite
/// the earlier one. After a reading that did not stop, the caller adds the file to the recent ones.
InputFileReport ReadInputFile(const Path& path, const Database& database, CurrentInput& current);
/// The box that tells the user of a report; nothing when there is nothing to tell.
std::optional<Message> InputFileMessage(const Path& path, const InputFileReport& report);

/// Whether a component of this name would be read back from a file, and not be taken for a setting or a part of one.
bool CanNameComponent(std::string_view name);

std::string FormatInput(const Database& database, const InputDataSet& input);
/// After success, the caller adds the file to the recent ones. The reason of a failure is the system's.
Status WriteInputFile(const Path& path, const Database& database, const InputDataSet& input);

} // namespace varnel
