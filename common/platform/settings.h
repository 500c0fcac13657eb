#pragma once

#include "common/platform/folders.h"
#include "common/platform/ini_file.h"

#include <functional>

namespace varnel {

/// A key of VARNEL.INI with the text that stands in when the file lacks it.
struct SettingKey {
    std::string_view Section;
    std::string_view Name;
    std::string_view Default;
};

/// The settings as they were at one moment.
class SettingValues {
public:
    /// Every key at its default.
    SettingValues() = default;
    explicit SettingValues(IniFile file) : file_(std::move(file)) {}

    bool Has(const SettingKey& key) const;
    /// As UTF-8. A value that is not valid UTF-8 is taken as Windows-1252, on its own, so the others stay as they are.
    std::string Text(const SettingKey& key) const;
    /// The value's bytes as they stand, for a file name: a name is bytes here, and decoding it would name another
    /// file.
    std::string Bytes(const SettingKey& key) const;
    /// The number that starts the text; 0 when there is none, and the default when it is too large for a double.
    double Number(const SettingKey& key) const;
    int Integer(const SettingKey& key) const;
    bool IsOn(const SettingKey& key) const;
    /// These values while the "Remember" switch is on, else the defaults.
    SettingValues IfRemembered(const SettingKey& rememberSwitch) const;

    void SetText(const SettingKey& key, std::string_view text);
    /// Also for integers and switches.
    void SetNumber(const SettingKey& key, double number);
    void RemoveSection(std::string_view section) { file_.RemoveSection(section); }

    const IniFile& File() const { return file_; }

private:
    IniFile file_;
};

/// VARNEL.INI. Several programs change it, so nothing is cached: read it when a value is needed.
class Settings {
public:
    explicit Settings(const Folders& folders) : userFolder_(folders.UserFolder) {}

    /// A missing or unreadable file gives the defaults. The file is kept as bytes: it may hold file names in any
    /// encoding, so only a value that is asked for as a text is decoded.
    SettingValues Read() const;
    /// Reads, changes and writes the file while no other program can, so that their keys survive.
    Status Update(const std::function<void(SettingValues&)>& change) const;
    Path File() const;

private:
    Path userFolder_;
};

} // namespace varnel
