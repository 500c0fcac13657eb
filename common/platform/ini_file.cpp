#include "common/platform/ini_file.h"

#include "common/text/strings.h"

#include <algorithm>

namespace varnel {
namespace {

std::string KeyOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    return equals == std::string_view::npos || Trim(line).starts_with(';') ? "" : ToLower(Trim(line.substr(0, equals)));
}

std::string ValueOf(std::string_view line) {
    std::string_view value = Trim(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"'))
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

auto HasName(std::string_view name) {
    return [name](const auto& section) { return EqualsIgnoringCase(section.Name, name); };
}

} // namespace

IniFile::IniFile(std::string_view text) {
    Section* section = &SectionNamed("");
    for (const std::string_view line : SplitLines(text)) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.starts_with('['))
            section = &SectionNamed(Trim(trimmed.substr(1, trimmed.find(']') - 1)));
        else
            section->Lines.push_back({KeyOf(line), std::string(line)});
    }
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    const auto found = std::ranges::find_if(sections_, HasName(section));
    if (found == sections_.end() || key.empty())
        return std::nullopt;
    const auto line = std::ranges::find(found->Lines, ToLower(Trim(key)), &Line::Key);
    return line == found->Lines.end() ? std::nullopt : std::optional(ValueOf(line->Text));
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    Line line{ToLower(Trim(key)), std::string(key).append("=").append(value)};
    std::ranges::replace_if(
        line.Text, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::vector<Line>& lines = SectionNamed(section).Lines;
    if (const auto old = std::ranges::find(lines, line.Key, &Line::Key); old != lines.end())
        *old = std::move(line);
    else
        lines.push_back(std::move(line));
}

void IniFile::Remove(std::string_view section, std::string_view key) {
    if (!Get(section, key))
        return;
    std::vector<Line>& lines = SectionNamed(section).Lines;
    std::erase_if(lines, [name = ToLower(Trim(key))](const Line& line) { return line.Key == name; });
    if (lines.empty())
        RemoveSection(section);
}

void IniFile::RemoveSection(std::string_view section) {
    std::erase_if(sections_, HasName(section));
}

std::string IniFile::Text() const {
    std::string text;
    for (const Section& section : sections_) {
        if (!section.Name.empty())
            text += "[" + section.Name + "]" + Crlf;
        for (const Line& line : section.Lines)
            text += line.Text + Crlf;
    }
    return text;
}

IniFile::Section& IniFile::SectionNamed(std::string_view name) {
    const auto found = std::ranges::find_if(sections_, HasName(name));
    return found != sections_.end() ? *found : sections_.emplace_back(Section{std::string(name), {}});
}

} // namespace varnel
