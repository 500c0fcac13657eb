#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

/// The text of an INI file. Sections and keys match in any case; lines that are not changed are kept as they stand.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string_view text);

    /// The value, of any length, without blanks at its ends and without one pair of outer double quotes.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    /// A line break in the value is stored as a blank.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    /// A section goes with its last line.
    void Remove(std::string_view section, std::string_view key);
    void RemoveSection(std::string_view section);

    /// With CR LF line ends.
    std::string Text() const;

private:
    struct Line {
        std::string Key; ///< in lower case; empty for a comment or an empty line
        std::string Text;
    };
    struct Section {
        std::string Name; ///< empty for the lines above the first section
        std::vector<Line> Lines;
    };

    Section& SectionNamed(std::string_view name);

    std::vector<Section> sections_;
};

} // namespace varnel
