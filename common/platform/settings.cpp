#include "common/platform/settings.h"

#include "common/text/number_text.h"
#include "common/text/strings.h"

#include <cmath>

namespace varnel {
namespace {

/// Without a byte-order mark, which would hide the first section.
Outcome<std::string> ReadSettingsFile(const Path& file) {
    auto bytes = ReadFileBytes(file);
    if (bytes)
        DropByteOrderMark(*bytes);
    return bytes;
}

} // namespace

bool SettingValues::Has(const SettingKey& key) const {
    return file_.Get(key.Section, key.Name).has_value();
}

std::string SettingValues::Text(const SettingKey& key) const {
    return DecodeText(Bytes(key));
}

std::string SettingValues::Bytes(const SettingKey& key) const {
    return file_.Get(key.Section, key.Name).value_or(std::string(key.Default));
}

double SettingValues::Number(const SettingKey& key) const {
    const long double number = ReadNumber(Text(key));
    return static_cast<double>(std::fabs(number) <= LargestInFile<double> ? number : ReadNumber(key.Default));
}

int SettingValues::Integer(const SettingKey& key) const {
    return ReadInteger(Text(key));
}

bool SettingValues::IsOn(const SettingKey& key) const {
    return Number(key) != 0;
}

SettingValues SettingValues::IfRemembered(const SettingKey& rememberSwitch) const {
    return IsOn(rememberSwitch) ? *this : SettingValues();
}

void SettingValues::SetText(const SettingKey& key, std::string_view text) {
    file_.Set(key.Section, key.Name, text);
}

void SettingValues::SetNumber(const SettingKey& key, double number) {
    SetText(key, SpacedNumber(number));
}

SettingValues Settings::Read() const {
    const auto text = ReadSettingsFile(File());
    return text ? SettingValues(IniFile(*text)) : SettingValues();
}

Status Settings::Update(const std::function<void(SettingValues&)>& change) const {
    std::error_code ignored; // the write below reports a folder that could not be made
    std::filesystem::create_directories(userFolder_, ignored);
    const FolderLock lock(userFolder_);
    const Path file = File();
    const auto old = ReadSettingsFile(file);
    if (!old && FileExists(file))
        return old.Error();

    SettingValues values(IniFile(old ? *old : ""));
    change(values);
    const std::string text = values.File().Text();
    if (old && text == *old)
        return {};
    if (file.empty())
        return Failure{"The folder for your files is unknown"};
    return WriteFileSafely(file, text, Flush::Later);
}

Path Settings::File() const {
    return userFolder_.empty() ? Path() : FindFileIgnoringCase(userFolder_, "VARNEL.INI");
}

} // namespace varnel
